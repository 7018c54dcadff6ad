#include "platform/faces/faces.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/replacing_file.h"

namespace rt {
namespace {

// Taken from the faces themselves, unkerned and unhinted across; the widgets' test holds them to what is
// drawn.

// Noto Serif CJK SC
constexpr Advances serif_cjk{
    256, 308, 376, 574, 550, 923, 779, 196, 364, 364, 478, 580, 327, 346, 327, 352, 557, 471,  558,
    557, 555, 558, 558, 549, 558, 562, 327, 327, 580, 580, 580, 432, 912, 718, 670, 691, 770,  652,
    629, 741, 853, 405, 402, 731, 625, 975, 796, 767, 641, 767, 715, 567, 659, 797, 714, 1053, 700,
    687, 605, 344, 352, 344, 580, 563, 435, 557, 638, 538, 629, 546, 388, 566, 663, 332, 311,  607,
    334, 974, 661, 596, 638, 607, 462, 473, 367, 653, 548, 838, 564, 552, 498, 374, 316, 374,  580,
};
// Noto Serif CJK SC Bold
constexpr Advances serif_cjk_bold{
    250, 355,  447, 615, 589, 966, 803, 235,  400, 400, 485, 603, 335, 370, 335, 400, 593, 466,  594,
    593, 593,  594, 594, 588, 594, 596, 335,  335, 603, 603, 603, 473, 970, 746, 708, 702, 789,  666,
    648, 757,  864, 426, 428, 767, 642, 1001, 815, 785, 673, 785, 751, 597, 695, 818, 734, 1091, 726,
    701, 627,  372, 400, 372, 603, 593, 447,  585, 672, 565, 658, 572, 402, 596, 687, 349, 335,  651,
    355, 1008, 685, 623, 671, 640, 500, 499,  393, 678, 578, 874, 599, 582, 517, 380, 338, 380,  603,
};
// Noto Sans CJK SC
constexpr Advances sans_cjk{
    224, 323, 474, 555, 555, 921, 680, 278, 338, 338, 467, 555, 278, 347, 278, 392, 555, 555, 555,
    555, 555, 555, 555, 555, 555, 555, 278, 278, 555, 555, 555, 474, 946, 608, 657, 638, 688, 589,
    552, 689, 728, 293, 535, 646, 543, 812, 723, 742, 633, 742, 635, 596, 599, 721, 575, 878, 573,
    531, 603, 338, 392, 338, 555, 559, 606, 563, 618, 510, 620, 554, 325, 564, 607, 275, 275, 552,
    284, 926, 610, 606, 620, 620, 388, 468, 377, 607, 521, 802, 498, 521, 475, 338, 270, 338, 555,
};
// Noto Sans CJK SC Bold
constexpr Advances sans_cjk_bold{
    227, 370, 574, 590, 590, 963, 740, 325, 378, 378, 507, 590, 325, 370,  325, 387, 590, 590, 590,
    590, 590, 590, 590, 590, 590, 590, 325, 325, 590, 590, 590, 514, 1007, 641, 681, 656, 714, 615,
    585, 717, 757, 330, 568, 686, 578, 853, 749, 770, 667, 770, 682, 624,  625, 748, 619, 915, 627,
    580, 613, 378, 387, 378, 590, 567, 626, 591, 644, 527, 644, 581, 372,  597, 640, 304, 306, 604,
    315, 964, 641, 626, 644, 644, 436, 495, 421, 637, 576, 863, 562, 574,  511, 378, 296, 378, 590,
};
// AR PL UKai CN, whose bold is drawn by emboldening the same outlines
constexpr Advances kai{
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
    500, 500, 500, 499, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 508, 500, 500, 500, 500, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 499, 500, 500, 500, 500, 500, 500, 500, 500,
};
// Liberation Sans
constexpr Advances sans_latin{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584,
};
// Liberation Sans Bold
constexpr Advances sans_latin_bold{
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611, 975, 722, 722, 722, 722, 667,
    611, 778, 722, 278, 556, 722, 611, 833, 722, 778, 667, 778, 722, 667, 611, 722, 667, 944, 667,
    667, 611, 333, 278, 333, 584, 556, 333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556,
    278, 889, 611, 611, 611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584,
};
// Liberation Serif
constexpr Advances serif_latin{
    250, 333, 408, 500, 500, 833, 778, 180, 333, 333, 500, 564, 250, 333, 250, 278, 500, 500, 500,
    500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444, 921, 722, 667, 667, 722, 611,
    556, 722, 722, 333, 389, 722, 611, 889, 722, 722, 556, 722, 667, 556, 611, 722, 722, 944, 722,
    722, 611, 333, 278, 333, 469, 500, 333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500,
    278, 778, 500, 500, 500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 541,
};
// Liberation Serif Bold
constexpr Advances serif_latin_bold{
    250, 333, 555, 500, 500, 1000, 833, 278, 333, 333, 500, 570, 250, 333, 250, 278, 500, 500,  500,
    500, 500, 500, 500, 500, 500,  500, 333, 333, 570, 570, 570, 500, 930, 722, 667, 722, 722,  667,
    611, 778, 778, 389, 500, 778,  667, 944, 722, 778, 611, 778, 722, 556, 667, 722, 722, 1000, 722,
    722, 667, 333, 278, 333, 581,  500, 333, 500, 556, 444, 556, 444, 333, 500, 556, 278, 333,  556,
    278, 833, 556, 500, 556, 556,  444, 389, 333, 556, 500, 722, 500, 500, 444, 394, 220, 394,  520,
};

constexpr Face song_face{"SimSun", "Noto Serif CJK SC", "", &serif_cjk, &serif_cjk_bold};
constexpr Face hei_face{"SimHei", "Noto Sans CJK SC", "", &sans_cjk, &sans_cjk_bold};
/// A brush-written face for 楷体, and for 隶书, which has no free face of its own. It is drawn bold by
/// thickening, which leaves the widths as they are.
constexpr Face kai_face{"KaiTi", "AR PL UKai CN", "", &kai, &kai};
/// The metric twins of Arial and Times New Roman, whose Chinese characters come from the matching CJK face.
constexpr Face sans_face{"Arial", "Liberation Sans", "Noto Sans CJK SC", &sans_latin, &sans_latin_bold};
constexpr Face serif_face{"Times New Roman", "Liberation Serif", "Noto Serif CJK SC", &serif_latin,
                          &serif_latin_bold};

struct NamedFace {
    std::string_view name;
    const Face* face;
};

/// As windows and reports write them.
constexpr NamedFace named_faces[] = {
    {"宋体", &song_face},  {"SimSun", &song_face},        {"黑体", &hei_face},
    {"SimHei", &hei_face}, {"楷体", &kai_face},           {"楷体_GB2312", &kai_face},
    {"KaiTi", &kai_face},  {"隶书", &kai_face},           {"LiSu", &kai_face},
    {"Arial", &sans_face}, {"MS Sans Serif", &sans_face}, {"Times New Roman", &serif_face},
};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// The same name regardless of case and of blanks round the first.
bool same_name(std::string_view name, std::string_view written) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    return std::ranges::equal(name, written, {}, lower, lower);
}

/// The fontconfig families that draw a face: its own, then the one behind it for Chinese.
std::string preferred_families(const Face& face) {
    std::string xml = "<family>" + std::string{face.family} + "</family>";
    if (!face.chinese_family.empty()) xml += "<family>" + std::string{face.chinese_family} + "</family>";
    return xml;
}

}  // namespace

int Face::advance(unsigned char first_byte, bool is_bold) const {
    if (first_byte >= 0x80) return first_byte >= 0xC0 ? 1000 : 0;
    if (first_byte < ' ' || first_byte > '~') return 0;
    return (is_bold ? *bold : *regular)[first_byte - ' '];
}

const Face& face_named(std::string_view named) {
    for (const NamedFace& entry : named_faces) {
        if (same_name(named, entry.name)) return *entry.face;
    }
    return application_face();
}

const Face& face_with_family(std::string_view family) {
    for (const Face* face : {&song_face, &hei_face, &kai_face, &sans_face, &serif_face}) {
        if (face->family == family) return *face;
    }
    return application_face();
}

const Face& application_face() {
    return hei_face;
}

std::string font_configuration() {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<!-- The shop desk's faces, in the families that it draws and measures them with. -->\n"
        "<!-- The desk writes this file again where it differs. -->\n"
        "<fontconfig>\n";
    for (const NamedFace& entry : named_faces) {
        xml += "  <alias binding=\"strong\"><family>" + std::string{entry.name} + "</family><prefer>" +
               preferred_families(*entry.face) + "</prefer></alias>\n";
    }
    return xml + "</fontconfig>\n";
}

std::filesystem::path font_configuration_file(const std::filesystem::path& config_home) {
    return config_home / "fontconfig" / "conf.d" / "60-shop-desk-faces.conf";
}

bool lay_out_font_configuration(const std::filesystem::path& config_home) {
    const std::filesystem::path file = font_configuration_file(config_home);
    const std::string wanted = font_configuration();
    std::ifstream present{file, std::ios::binary};
    if (present && std::string{std::istreambuf_iterator<char>{present}, {}} == wanted) return true;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return false;
    ReplacingFile replacing{file};
    return replacing.write(wanted) && replacing.commit();
}

}  // namespace rt
