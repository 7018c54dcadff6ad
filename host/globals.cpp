#include "host_interface/host/globals.h"

namespace host {

rt::Text gs_operid;
rt::Text gs_opername;
rt::Text g_ry_code;
rt::Long gi_rowcount;

Settings& settings() {
    static Settings settings;
    return settings;
}

}  // namespace host
