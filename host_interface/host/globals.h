#pragma once

#include "host_interface/values/text.h"

namespace host {

/// The operator's code and name. Both are set, and not null, before any window opens.
extern rt::Text gs_operid;
extern rt::Text gs_opername;
/// The operator's code as the query windows read it; one that begins with "A" or "a" sees less.
extern rt::Text g_ry_code;
/// The number of lines of the document that is about to be printed, for hosts that cut their paper to fit.
extern rt::Long gi_rowcount;
/// 1 lets the part-name lists be searched by their pinyin codes.
extern rt::Long use_pycode;

/// What the settings file may change.
struct Settings {
    /// Who works at this desk unless the command line says otherwise.
    rt::Text operator_code = "01";
    /// The key of the cards' data sector: 12 hexadecimal digits.
    rt::Text sector_key = "3C9A5E71D2B8";
    /// The code of the one operator who may adjust where cards are printed on.
    rt::Text print_operator = "863";
    /// The two header lines of printed documents, which layouts get from `gf_zgs()` and `gf_gs()`.
    rt::Text company = "顺达汽车服务有限公司";
    rt::Text shop = "顺达汽车维修中心";
};

Settings& settings();

}  // namespace host
