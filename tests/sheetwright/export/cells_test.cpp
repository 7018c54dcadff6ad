// Values and formats.

#include "tests/sheetwright/export/export_test.h"
#include "tests/sheetwright/read_back/stream_records.h"

namespace {

using namespace rt;
using namespace support;
using testing::ElementsAre;
using testing::Pair;

using Cells = ExportTest;

// The 9 unit gaps between objects, 320 to 329 and 640 to 649, get no sheet columns of their own:
// the test below expects just three column widths.
constexpr const char* plain_grid = R"~(report(style=grid)
    band(name=header height=80) band(name=detail height=80) band(name=summary height=80)
    text(band=header text="卡号" x=0 y=4 width=320 height=64)
    text(band=header text="金额" x=329 y=4 width=311 height=64)
    text(band=header text="日期" x=649 y=4 width=631 height=64)
    column(name=kh type=char(20) x=0 y=4 width=320 height=64 format="[general]")
    column(name=je type=decimal(2) x=329 y=4 width=311 height=64 format="#,##0.00")
    column(name=rq type=datetime x=649 y=4 width=631 height=64 format="[general]")
    compute(band=summary expression="sum(je for all)" x=329 y=4 width=311 height=64))~";

TEST_F(Cells, APlainGridKeepsItsValuesSizesAndLinesInBothVersionsAndFromAStore) {
    // The second row sets only its first column. The other two stay null and read back as blank
    // cells, "_", and the sum over all rows remains 1234.5.
    Grid& grid = grid_of(plain_grid, {{"A1", 1234.5_dec, DateTime{Date{2000, 1, 1}, Time{12, 0}}}, {"A2"}});
    for (const auto& [function, version] : {std::pair{"uf_save_dw_as_excel", "ignored"},
                                            {"uf_save_ds_as_excel", "ignored"},
                                            {"uf_save_ds_as_excel_parm", "97"},
                                            {"uf_save_dw_as_excel_parm", "5"}}) {
        SCOPED_TRACE(function);
        options->set_variable("is_version", version);
        ASSERT_EQ(save(grid, function), 1);
        const ReadSheet sheet = read_with_xlrd(path).at(0);
        // Noon on 2000-01-01 is stored as day 36526 plus 0.5. The summary line shows only its one
        // written cell, so the text alone can't tell which column holds it; the next check pins it
        // to column 1.
        EXPECT_THAT(lines(sheet), ElementsAre("卡号|金额|日期", "A1|1234.5|36526.5", "A2|_|_", "1234.5"));
        EXPECT_EQ(sheet.at(3, 1).value, ReadValue{1234.5});
        EXPECT_EQ(sheet.at(1, 1).format.number_format, "#,##0.00");
        EXPECT_EQ(sheet.at(1, 2).format.number_format, "dd.mm.yyyy hh:mm");
        EXPECT_THAT(sheet.column_widths, ElementsAre(Pair(0, 2744), Pair(1, 2744), Pair(2, 5304)));
        EXPECT_THAT(sheet.row_heights, ElementsAre(Pair(0, 250), Pair(1, 300), Pair(2, 300), Pair(3, 250)));
        for (const auto& [place, cell] : sheet.cells) EXPECT_EQ(cell.format.left_border, 7);
        EXPECT_TRUE(sheet.merged.empty());
        // One side is made a std::string so that the texts are compared and not two pointers. Only
        // "5" expects "Book"; "97" and the "ignored" value both expect "Workbook".
        EXPECT_EQ(read_records(path).stream_name, version == std::string{"5"} ? "Book" : "Workbook");
    }
    constexpr int code_page_record = 0x42;
    // Each pass writes to the same path, so this reads the last export, the one with version "5".
    // Code page 936 is the one for simplified Chinese, which the headings need. Reordering the
    // list above would change which file is checked here.
    EXPECT_EQ(read_records(path).first(code_page_record).u16(0), 936U);
}

TEST_F(Cells, AStoreKeepsItsRowsAndThoseItSharesThemWith) {
    Grid& owner = numbers(2);
    Grid& sharer = grid_of(list);
    owner.share_data(sharer);
    EXPECT_EQ(save(owner, "uf_save_ds_as_excel"), 1);
    EXPECT_EQ(save(sharer, "uf_save_ds_as_excel"), 1);
    owner.insert_row();
    // Two rows plus the inserted one make 3. This shows both that the exports left the rows in
    // place and that the two grids still share them afterwards.
    EXPECT_EQ(sharer.row_count(), 3);
}

// Each list pairs a shown text with a stored value, split by ~t. The drop-down kinds, list and
// codes, export the shown text, while the check box and the radio buttons export the stored
// number. A password exports one asterisk for each character.
TEST_F(Cells, EditStylesDecideBetweenStoredAndShownValues) {
    Grid& grid = grid_of(R"~(report(style=grid)
        column(name=ticked type=long heading="" checkbox=(1, 0))
        column(name=listed type=long heading="" list="可用~t1/作废~t0/")
        column(name=coded type=long heading="" codes="可用~t1/作废~t0/")
        column(name=radio type=long heading="" values="可用~t1/作废~t0/" edit.style=radiobuttons)
        column(name=secret type=char(20) heading="" password=yes)
        compute(expression="if(listed = 1, 'say ~"yes~"', 'no')")
        text(heading="" text="-" text.expression="'row ~"' + getrow()" visible.expression="getrow() - 1"))~",
                         {{1, 1, 0, 1, "123456"}, {}});
    options->set_variable("ib_header", false);
    // In row 1 the last text is hidden, as getrow() - 1 is 0, and so writes no cell. Row 2 is all
    // null: the radio column gives a blank cell, "_", the other columns give empty texts, and the
    // comparison with null takes the 'no' branch.
    EXPECT_THAT(lines(exported(grid)), ElementsAre("1|可用|作废|1|******|say \"yes\"", "|||_||no|row \"2"));
}

// Each case becomes one column, and the result is read from the same column index, so the order of
// the cases ties both loops together. Quoted text changes from single to double quotes, an empty
// section is dropped ("0.0;;[general]" gives "0.0;General"), and so is the fourth section. The
// text format "@" is expected for char(255) but no longer for char(256).
TEST_F(Cells, DisplayFormatsBecomeNumberFormats) {
    const struct {
        const char *type, *format, *expected;
    } cases[] = {
        {"long", "[General]", "@"},
        {"long", "[CURRENCY]", "$#,##0.00"},
        {"long", "0.0;-0.0;'nil';'none'", "0.0;-0.0;\"nil\""},
        {"long", "0.0;;[general]", "0.0;General"},
        {"long", ";", "General"},
        {"date", "@@-@@", "dd.mm.yyyy"},
        {"date", "yyyy-mm-dd;'never'", "yyyy-mm-dd"},
        {"time", "[general]", "hh:mm"},
        {"datetime", "[shortdate] [time]", "dd.mm.yyyy hh:mm"},
        {"char(255)", "[general]", "@"},
        {"char(256)", "[general]", "General"},
    };
    std::string definition = "report(style=grid)";
    for (int n = 0; const auto& each : cases) {
        definition += " column(name=c" + std::to_string(n++) + " type=" + each.type + " format=\"" +
                      each.format + "\")";
    }
    options->set_variable("ib_header", false);
    // One row without values is enough, because a null cell still carries its number format.
    const ReadSheet sheet = exported(grid_of(definition, {{}}));
    for (int column = 0; const auto& each : cases) {
        EXPECT_EQ(sheet.at(0, column++).format.number_format, each.expected) << each.format;
    }
}

// Row 1 gives usable results: ' Courier ' is trimmed, '-8' means 8 points and '255' is red, since
// the red part sits in the lowest byte. Row 2 gives an empty face, height 'x' and colour 'red',
// which all fall back to the fixed settings: 黑体, 12 points and rgb(0,0,200), read back as
// 0x0000C8. Row 3 repeats n = 1, so the look must return to that of row 1 and not keep anything
// from row 2.
TEST_F(Cells, ExpressionsChangeTheLookRowByRow) {
    options->set_variable("ib_header", false);
    const ReadSheet sheet = exported(grid_of(R"~(report(style=tabular rules=none)
        column(name=n type=long border=box font.face="黑体" font.height=-12 font.weight=700 color=rgb(0,0,200)
               font.face.expression="if(n = 1, ' Courier ', ' ')" font.height.expression="if(n = 1, '-8', 'x')"
               font.weight.expression="if(n = 1, 700, 800)" font.italic.expression="2 - n"
               font.underline.expression="n - 1" alignment.expression="if(n = 1, 2, 4)"
               format.expression="if(n = 1, '0.000', '')" color.expression="if(n = 1, '255', 'red')"
               background.color.expression="if(n = 1, rgb(1,2,3), 67108864)"))~",
                                             {{1}, {2}, {1}}));
    const auto look = [&](int row) {
        const ReadFormat& f = sheet.at(row, 0).format;
        return std::tuple{f.font,       f.points,        f.bold,  f.italic, f.underline,
                          f.horizontal, f.number_format, f.color, f.fill,   f.left_border};
    };
    EXPECT_THAT(look(0), testing::FieldsAre("Courier", 8, true, true, 0, 2, "0.000", 0xFF0000, 0x010203, 1));
    EXPECT_THAT(look(1), testing::FieldsAre("黑体", 12, false, false, 1, 3, "@", 0x0000C8, 0xF0F0F0, 1));
    EXPECT_EQ(look(2), look(0));
}

TEST_F(Cells, ColoursBeyondThePaletteKeepTheBaseColour) {
    Grid& grid = numbers(57);
    // The part before ~t is the base colour, 0, and the part after it is the expression, so each
    // row asks for its own number as colour.
    ASSERT_EQ(grid.modify("n.color='0~tn'"), "");
    options->set_variable("ib_header", false);
    const ReadSheet sheet = exported(grid);
    // Sheet row 54 holds n = 55, the last to get its own colour; the shift by 16 moves the red
    // part to where the reader puts it. With the base colour 0 that makes 56 different colours, so
    // n = 56 in the next row falls back to 0.
    EXPECT_EQ(sheet.at(54, 0).format.color, 55 << 16);
    EXPECT_EQ(sheet.at(55, 0).format.color, 0);
}

}  // namespace
