#pragma once

#include "platform/files/temporary_folder.h"

namespace support {

using rt::TemporaryFolder;

}  // namespace support
