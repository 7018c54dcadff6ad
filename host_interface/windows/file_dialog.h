#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "host_interface/values/text.h"

namespace rt {

struct SaveFileDialog {
    Text title;
    /// The name that is offered; one without a folder lies in the operator's documents.
    std::filesystem::path suggestion;
    /// What the files are called, one name for each type wherever the desk asks ("Excel file", "PDF文件",
    /// "TXT文件"), and their ending without the dot, which the dialog matches in either case.
    Text kind;
    std::string extension;
    /// Off for a caller that asks its own question, or none, before it replaces a file.
    bool confirm_replace = true;
};

/// The name to offer for a file of what `title` names, such as a window: without what would make it a path or
/// a list of names, and with the ending. Nothing for a blank title.
std::filesystem::path file_name_for(const Text& title, const std::string& extension);

/// Asks for a file name, and, unless told not to, for leave to replace a file that exists. A name without the
/// dialog's ending gets it, also one typed with another ending ("lines.docx" becomes "lines.docx.xls"),
/// before the question is asked. Nothing when the operator cancels.
std::optional<std::filesystem::path> show(const SaveFileDialog& dialog);

}  // namespace rt
