#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace support {

/// "FONTCONFIG_FILE=...": the faces' configuration that the desk gives the office suite that it starts, so
/// that LibreOffice draws what it reads in tests as it does on the operator's desk. Laid out once for the
/// process.
const std::string& office_faces_variable();

/// The words that start "env LC_ALL=C.UTF-8 FONTCONFIG_FILE=... soffice -env:UserInstallation=file://PROFILE
/// --headless", for `run_program`, with its own profile: a second LibreOffice on a shared profile would hand
/// its work to the first.
std::vector<std::string> office_command(const std::filesystem::path& profile);

/// The faces that a PDF file embeds, as pdffonts names them, without the subset's tag. The faces of a Noto
/// CJK collection share their outlines, which one program names after the collection's Japanese face and
/// another after the face that it chose, so the region and "-VKana" are left out: "NotoSerifCJK-Bold".
std::set<std::string> pdf_faces(const std::filesystem::path& pdf);

}  // namespace support
