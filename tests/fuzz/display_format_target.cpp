#include "platform/values/display_format.h"
#include "tests/fuzz/material.h"

namespace fuzz {
namespace {

using namespace rt;

/// The first line is the format. A second one is shown in it too, as whatever values it can be read as.
bool run(std::string_view input) {
    const std::string_view first_line = input.substr(0, input.find('\n'));
    const DisplayFormat format{first_line};
    const auto show = [&](const Value& value) {
        require(!format.show(value).text.is_null() || value.is_null(), "only null is shown as null");
    };
    for (const Value& value : sample_values()) {
        if (value.type() != ValueType::blob) show(value);  // no column holds one
    }

    const Value typed = input.substr(std::min(first_line.size() + 1, input.size()));
    using enum ValueType;
    for (const ValueType type : {text, whole, decimal, real, ValueType::time, datetime}) {
        Value value;
        allowing_faults([&] { value = typed.converted(type); });
        show(value);
    }
    return true;
}

Inputs seeds() {
    return {"#,##0.00;[red](#,##0.00);'零';\\-\n-1234.565",
            "0.00%\n1e-3",
            "[255]￥0000.##e+00\n99.995",
            "yyyy-mm-dd hh:mm:ss.fff am/pm;\"none\"\n2024-02-29 12:00:01.5",
            "dddd mmm d yy\n0001-01-01",
            "[shortdate] [time]\n23:59:59",
            "[general]\n1e30",
            "@@-@@ *********\n张三"};
}

}  // namespace

const Target display_format_target{"display_format", run, seeds};

}  // namespace fuzz
