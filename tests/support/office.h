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

/// How LibreOffice reads a file back.
struct OfficeReading {
    /// Words before the conversion, such as "--infilter=...".
    std::vector<std::string> options;
    /// Started as the desk starts its office suite, in the desk's instance, rather than as the tests start
    /// it: with its own profile, in C.UTF-8 and with `office_faces_variable()`.
    bool as_the_desk_starts_it = false;
};

/// The one way tests have LibreOffice read a file: it converts `file` into `format` ("pdf", or with a filter
/// after a colon, "csv:Text - txt - csv (StarCalc):44,34,76") in `folder`, headless, and the file that it
/// wrote is given. A LibreOffice that crashes says nothing of the file, so it is started once more; where
/// that one fails too, or where one ends well without writing the file, this throws with what it printed.
std::filesystem::path read_with_office(const std::filesystem::path& file, const std::string& format,
                                       const std::filesystem::path& folder, const OfficeReading& how = {});

/// The faces that a PDF file embeds, as pdffonts names them, without the subset's tag. The faces of a Noto
/// CJK collection share their outlines, which one program names after the collection's Japanese face and
/// another after the face that it chose, so the region and "-VKana" are left out: "NotoSerifCJK-Bold".
std::set<std::string> pdf_faces(const std::filesystem::path& pdf);

}  // namespace support
