#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host_interface/grid/grid.h"

namespace gridkit {

/// The answer of the report definition to one request, as `Describe` gives it.
rt::Text ask(const rt::Grid& grid, std::string_view request);
/// The answer made a whole number; one that is no number counts 0, a null stays null.
rt::Long ask_long(const rt::Grid& grid, std::string_view request);
/// `evaluate('expression', row)` as the grid answers it.
rt::Text evaluate(const rt::Grid& grid, std::string_view expression, long row);

/// The text that a cell shows in the export: dates as yyyy/mm/dd (without their time), times as hh:mm:ss,
/// numbers in their plain form, drop-downs by the text they show. Types the export does not know give "".
/// A computed field is worked out as the printed page `page` shows it, 0 for the row's own page.
rt::Text uf_getvalue(rt::Grid& adw, long ai_row, const rt::Text& as_column_name, long page = 0);
/// The cell's typed value, or a drop-down's display text; nothing for a type the export does not know.
rt::Value uf_getvalue2(rt::Grid& adw, long ai_row, const rt::Text& as_column_name);
/// A drop-down column's stored value, for the nested reports that it chooses.
rt::Value typed_value(rt::Grid& adw, long ai_row, const rt::Text& as_column_name, long page = 0);

/// One part, "r", "g" or "b" (any case), of a colour red + 256 × green + 65536 × blue; null for another.
rt::Long uf_getrgb(rt::Long al_color, const rt::Text& as_str);
/// The colour whole again from its parts.
long rgb(long red, long green, long blue);

/// The value for the row of a conditional property as ".Visible" answers it: default, tab, expression, quote.
rt::Text uf_getvisible(const rt::Grid& adw, long ai_row, const rt::Text& as_visible);
/// The computed field's value for the row, its quotes escaped for the request.
rt::Text uf_getcompute(const rt::Grid& adw, long ai_row, const rt::Text& as_columnname);
/// How many characters of the text are double-byte ones: every one beyond ASCII.
rt::Long uf_cncharnum(const rt::Text& as_string);

/// The text in lower case, as the names and kinds that Describe answers are compared.
std::string lowered(const rt::Text& text);

/// A text object's ".Text"; a caption of several lines comes quoted, and loses its quotes here.
rt::Text label_text(const rt::Grid& grid, const std::string& object);

/// The names of a tab-separated list, such as "DataWindow.Objects" answers, each trimmed.
std::vector<std::string> split_at_tabs(const rt::Text& list);

/// Whether the band is a group's header or trailer: its name ends in its level.
bool is_group_band(std::string_view band);

}  // namespace gridkit
