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
    /// What the files are called, such as "PDF 文件", and their ending without the dot.
    Text kind;
    std::string extension;
    /// Off for a caller that asks its own question, or none, before it replaces a file.
    bool confirm_replace = true;
};

/// Asks for a file name, and, unless told not to, for leave to replace a file that exists. A name without the
/// dialog's ending gets it, also one typed with another ending ("lines.docx" becomes "lines.docx.xls"),
/// before the question is asked. Nothing when the operator cancels.
std::optional<std::filesystem::path> show(const SaveFileDialog& dialog);

}  // namespace rt
