#pragma once

/// The report that the Word export is measured with: three columns under a header, with a page number in the
/// footer and a total. Its faces are also checked in LibreOffice's print, so the two read it from here.
namespace bench {

inline constexpr const char* word_export_report = R"~(report(style=tabular)
    band(name=header height=200) band(name=detail height=80) band(name=summary height=120)
    band(name=footer height=80)
    text(band=header text="车牌" x=50 y=20 width=400 height=80 font.weight=700 border=underline)
    text(band=header text="客户" x=500 y=20 width=600 height=80 font.weight=700 border=underline)
    text(band=header text="金额" x=1150 y=20 width=400 height=80 font.weight=700 border=underline)
    column(name=cp type=char(20) x=50 y=8 width=400 height=64)
    column(name=kh type=char(20) x=500 y=8 width=600 height=64)
    column(name=je type=decimal(2) x=1150 y=8 width=400 height=64)
    compute(band=summary expression="sum(je for all)" x=1150 y=0 width=400 height=64)
    compute(band=footer expression="'第 ' + page() + ' 页'" x=50 y=0 width=400 height=64))~";

}  // namespace bench
