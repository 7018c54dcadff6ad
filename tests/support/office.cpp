#include "tests/support/office.h"

#include <stdexcept>

#include "platform/faces/faces.h"
#include "tests/support/temporary_folder.h"

namespace support {

const std::filesystem::path& office_config_home() {
    static const TemporaryFolder folder;
    static const bool laid_out = rt::lay_out_font_configuration(folder.path());
    if (!laid_out) throw std::runtime_error("the faces' configuration could not be laid out");
    return folder.path();
}

std::string office_command(const std::filesystem::path& profile) {
    return "env LC_ALL=C.UTF-8 XDG_CONFIG_HOME='" + office_config_home().string() +
           "' soffice -env:UserInstallation=file://" + profile.string() + " --headless ";
}

}  // namespace support
