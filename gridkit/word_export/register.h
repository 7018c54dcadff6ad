#pragma once

namespace rt {
class Registry;
}

namespace gridkit {

/// Makes the word-processor export known by name: `nvo_dwtoword`, whose `uf_datawindow_to_word(grid)` is the
/// entry, and its progress bar `uo_hprogressbar`.
void register_word_export(rt::Registry& registry);

}  // namespace gridkit
