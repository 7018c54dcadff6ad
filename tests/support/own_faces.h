#pragma once

#include <filesystem>

namespace support {

/// Gives the user of `home` faces of the user's own by names that windows and reports use, in ~/.fonts, as a
/// shop has them that copies the real faces onto its machine: SimSun is a copy of DejaVu Serif, and Arial one
/// of DejaVu Sans and DejaVu Sans Bold, each renamed. Throws where they cannot be made.
void give_own_faces(const std::filesystem::path& home);

}  // namespace support
