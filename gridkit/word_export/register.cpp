/*
 * Ties class names to their C++ classes, so that open_progress_bar can open `uo_hprogressbar` by
 * its name.
 */
#include "gridkit/word_export/register.h"

#include "gridkit/word_export/nvo_dwtoword.h"
#include "gridkit/word_export/progress_bar.h"
#include "host_interface/objects/registry.h"

namespace gridkit {

void register_word_export(rt::Registry& registry) {
    registry.add_class<nvo_dwtoword>("nvo_dwtoword");
    registry.add_class<uo_hprogressbar>("uo_hprogressbar");
}

}  // namespace gridkit
