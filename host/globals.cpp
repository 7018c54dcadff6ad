#include "host_interface/host/globals.h"

namespace host {

rt::Text gs_operid;
rt::Text gs_opername;
rt::Text g_ry_code;
rt::Long gi_rowcount;
rt::Long use_pycode = 1;

Settings& settings() {
    static Settings settings;
    return settings;
}

}  // namespace host
