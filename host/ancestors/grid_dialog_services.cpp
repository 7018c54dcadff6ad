#include "host_interface/host/grid_dialog_services.h"

namespace host {

rt::Text gs_userid;

w_center::w_center(const Options& options) : Window(options) {
    // A descendant's `open` has been extended by the time it runs, so `ue_postopen` comes after all of it.
    open.extend([this] { post([this] { ue_postopen(); }); });
}

}  // namespace host
