#include "host_interface/host/globals.h"

namespace host {

rt::Text gs_operid;
rt::Text gs_opername;
rt::Long gi_rowcount;

Settings& settings() {
    static Settings settings;
    return settings;
}

}  // namespace host
