#include "platform/faces/faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "platform/files/replacing_file.h"
#include "platform/files/whole_file.h"
#include "platform/files/xml_text.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

/// A face by the names that windows and reports give it, and the free faces that stand in for it where the
/// machine has no face of any of them.
struct NamedFace {
    /// The Latin name first.
    std::array<std::string_view, 3> names;
    std::string_view stand_in;
    /// Behind a Latin stand-in, for the Chinese characters that it lacks.
    std::string_view chinese_stand_in;

    /// What draws the Chinese characters that the machine's own face lacks.
    std::string_view chinese_family() const { return chinese_stand_in.empty() ? stand_in : chinese_stand_in; }
};

constexpr NamedFace named_faces[] = {
    {{"SimSun", "宋体"}, "Noto Serif CJK SC", ""},
    {{"SimHei", "黑体"}, "Noto Sans CJK SC", ""},
    // A brush-written face for 楷体, and for 隶书, which has no free face of its own. It is drawn bold by
    // thickening, which leaves the widths as they are.
    {{"KaiTi", "楷体", "楷体_GB2312"}, "AR PL UKai CN", ""},
    {{"LiSu", "隶书"}, "AR PL UKai CN", ""},
    // The metric twins of Arial and Times New Roman, whose Chinese characters come from the matching CJK
    // face.
    {{"Arial"}, "Liberation Sans", "Noto Sans CJK SC"},
    {{"MS Sans Serif"}, "Liberation Sans", "Noto Sans CJK SC"},
    {{"Times New Roman"}, "Liberation Serif", "Noto Serif CJK SC"},
};
constexpr std::size_t face_count = std::size(named_faces);
/// 黑体, which is what controls that name no face are drawn in.
constexpr std::size_t application_index = 1;

/// A font file as fontconfig lists it.
struct FontFile {
    std::string path;
    int index = 0;
    int weight = FC_WEIGHT_REGULAR;
};

/// Gives back what fontconfig and FreeType hand out.
struct Release {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
    void operator()(FcChar8* text) const { FcStrFree(text); }
    void operator()(FT_Face face) const { (void)FT_Done_Face(face); }
};
template <typename T>
using Held = std::unique_ptr<T, Release>;
using Pattern = Held<FcPattern>;

const FcChar8* fc_text(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

std::optional<FontFile> file_of(const FcPattern& font) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(&font, FC_FILE, 0, &path) != FcResultMatch) return std::nullopt;
    FontFile file{reinterpret_cast<const char*>(path)};
    (void)FcPatternGetInteger(&font, FC_INDEX, 0, &file.index);
    (void)FcPatternGetInteger(&font, FC_WEIGHT, 0, &file.weight);
    return file;
}

/// The upright outline fonts of the family that the machine has: a family is named by any of its names, and
/// aliases do not count.
std::vector<FontFile> files_of(std::string_view family) {
    const Pattern pattern{FcPatternCreate()};
    const Held<FcObjectSet> objects{FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, nullptr)};
    if (!pattern || !objects) return {};
    (void)FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(std::string{family}));
    (void)FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    (void)FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    const Held<FcFontSet> listed{FcFontList(nullptr, pattern.get(), objects.get())};
    std::vector<FontFile> files;
    for (int i = 0; listed && i < listed->nfont; ++i) {
        if (auto file = file_of(*listed->fonts[i])) files.push_back(std::move(*file));
    }
    return files;
}

/// What fontconfig gives a program that asks for a family that the machine lacks.
std::vector<FontFile> substitutes_of(std::string_view family) {
    std::vector<FontFile> files;
    for (const int weight : {FC_WEIGHT_REGULAR, FC_WEIGHT_BOLD}) {
        const Pattern pattern{FcPatternCreate()};
        if (!pattern) return files;
        (void)FcPatternAddString(pattern.get(), FC_FAMILY, fc_text(std::string{family}));
        (void)FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
        (void)FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
        FcDefaultSubstitute(pattern.get());
        FcResult result = FcResultNoMatch;
        const Pattern matched{FcFontMatch(nullptr, pattern.get(), &result)};
        if (matched) {
            if (auto file = file_of(*matched)) files.push_back(std::move(*file));
        }
    }
    return files;
}

/// The file of the weight nearest to `weight`, as a program draws the face in that weight: a bold that the
/// face lacks is drawn from its regular by thickening, at its widths.
const FontFile* nearest(const std::vector<FontFile>& files, int weight) {
    const auto found = std::ranges::min_element(files, {}, [&](const FontFile& file) {
        // Between two as near, the lighter, which a program thickens.
        return std::abs(file.weight - weight) * 2 + (file.weight > weight ? 1 : 0);
    });
    return found == files.end() ? nullptr : &*found;
}

/// The font files through FreeType, which reads their widths.
class FontReader {
public:
    FontReader() {
        if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    }
    ~FontReader() {
        if (library_) (void)FT_Done_FreeType(library_);
    }
    FontReader(const FontReader&) = delete;
    FontReader& operator=(const FontReader&) = delete;

    /// The advances of the file's characters, each missing one taken from `behind`, and half an em where that
    /// lacks it too; nothing where the file cannot be read.
    std::optional<Advances> advances(const FontFile& file, const FontFile* behind) const {
        const OpenFace face = open(file);
        if (!face) return std::nullopt;
        const OpenFace other = behind ? open(*behind) : OpenFace{};
        Advances widths{};
        for (char c = ' '; c <= '~'; ++c) {
            std::optional<int> width = advance(face.get(), c);
            if (!width && other) width = advance(other.get(), c);
            widths[c - ' '] = static_cast<std::uint16_t>(width.value_or(500));
        }
        return widths;
    }

private:
    using OpenFace = Held<FT_FaceRec_>;

    OpenFace open(const FontFile& file) const {
        FT_Face face = nullptr;
        if (!library_ || FT_New_Face(library_, file.path.c_str(), file.index, &face) != 0) return {};
        OpenFace opened{face};
        if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return {};
        return opened;
    }

    /// Unhinted and unscaled: as the face's designer set it.
    static std::optional<int> advance(FT_Face face, char c) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
        FT_Fixed width = 0;
        if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &width) != 0) return std::nullopt;
        return static_cast<int>(std::lround(static_cast<double>(width) * 1000 / face->units_per_EM));
    }

    FT_Library library_ = nullptr;
};

/// Measures the face from its regular and bold files; false where the regular cannot be read.
bool measure(Face& face, const FontReader& reader, const std::vector<FontFile>& files,
             const std::vector<FontFile>& behind) {
    const FontFile* regular = nearest(files, FC_WEIGHT_REGULAR);
    const std::optional<Advances> widths =
        regular ? reader.advances(*regular, nearest(behind, FC_WEIGHT_REGULAR)) : std::nullopt;
    if (!widths) return false;
    face.regular = *widths;
    face.bold =
        reader.advances(*nearest(files, FC_WEIGHT_BOLD), nearest(behind, FC_WEIGHT_BOLD)).value_or(*widths);
    return true;
}

/// The machine's own face of the first of the names that it has and can read, or else the stand-in.
Face find(const NamedFace& named, const FontReader& reader) {
    Face face{.name = std::string{named.names[0]}};
    const std::vector<FontFile> behind = files_of(named.chinese_family());
    for (const std::string_view name : named.names) {
        if (name.empty() || !measure(face, reader, files_of(name), behind)) continue;
        face.family = name;
        face.chinese_family = named.chinese_family();
        face.is_own = true;
        return face;
    }
    face.family = named.stand_in;
    face.chinese_family = named.chinese_stand_in;
    std::vector<FontFile> files = files_of(named.stand_in);
    if (files.empty()) files = substitutes_of(named.stand_in);
    if (!measure(face, reader, files, behind)) {
        // Nothing that can be read draws it: each Latin letter is taken for half an em.
        face.regular.fill(500);
        face.bold.fill(500);
    }
    return face;
}

const std::array<Face, face_count>& faces() {
    static const std::array<Face, face_count> found = [] {
        const FontReader reader;
        std::array<Face, face_count> table;
        for (std::size_t i = 0; i < face_count; ++i) table[i] = find(named_faces[i], reader);
        return table;
    }();
    return found;
}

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

std::string family(std::string_view name) {
    return "<family>" + xml_escaped(name) + "</family>";
}

/// Each name accepts, after itself, its face's other names and then the stand-ins: accepted families come
/// after the one asked for, so a face of that name wins wherever there is one.
std::string aliases() {
    std::string xml;
    for (const NamedFace& named : named_faces) {
        for (const std::string_view name : named.names) {
            if (name.empty()) continue;
            xml += "  <alias binding=\"strong\">" + family(name) + "<accept>";
            for (const std::string_view other : named.names) {
                if (!other.empty() && other != name) xml += family(other);
            }
            xml += family(named.stand_in);
            if (!named.chinese_stand_in.empty()) xml += family(named.chinese_stand_in);
            xml += "</accept></alias>\n";
        }
    }
    return xml;
}

std::string configuration(std::string_view included) {
    std::string xml =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<!-- The shop desk's faces for the names of faces that this machine lacks. -->\n"
        "<fontconfig>\n";
    if (!included.empty())
        xml += "  <include ignore_missing=\"yes\">" + xml_escaped(included) + "</include>\n";
    return xml + aliases() + "</fontconfig>\n";
}

/// The configuration that fontconfig reads where a program's environment names none.
std::string default_configuration_file() {
    const Held<FcChar8> file{FcConfigGetFilename(nullptr, nullptr)};
    return file ? reinterpret_cast<const char*>(file.get()) : "";
}

[[noreturn]] void fail(const fs::path& file, const std::string& action, int error_number) {
    throw std::runtime_error("cannot " + action + " " + file.string() + ": " +
                             std::generic_category().message(error_number));
}

}  // namespace

int Face::advance(unsigned char first_byte, bool is_bold) const {
    if (first_byte >= 0x80) return first_byte >= 0xC0 ? 1000 : 0;
    if (first_byte < ' ' || first_byte > '~') return 0;
    return (is_bold ? bold : regular)[first_byte - ' '];
}

const Face& face_named(std::string_view named) {
    for (std::size_t i = 0; i < face_count; ++i) {
        for (const std::string_view name : named_faces[i].names) {
            if (!name.empty() && same_name(named, name)) return faces()[i];
        }
    }
    return application_face();
}

const Face& face_with_family(std::string_view family) {
    const auto found = std::ranges::find(faces(), family, &Face::family);
    return found == faces().end() ? application_face() : *found;
}

const Face& application_face() {
    return faces()[application_index];
}

std::vector<FaceName> face_names() {
    std::vector<FaceName> names;
    for (std::size_t i = 0; i < face_count; ++i) {
        for (const std::string_view name : named_faces[i].names) {
            if (!name.empty()) names.push_back({name, &faces()[i]});
        }
    }
    return names;
}

std::string font_configuration() {
    return configuration("");
}

std::optional<fs::path> lay_out_program_font_configuration(const fs::path& folder) {
    const fs::path file = folder / "fonts.conf";
    const std::string wanted = configuration(default_configuration_file());
    if (read_whole_file(file) == wanted) return file;
    if (replace_file(file, wanted) != 0) return std::nullopt;
    return file;
}

fs::path user_font_configuration_file() {
    const char* chosen = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path config_home;
    if (chosen && fs::path{chosen}.is_absolute()) {
        config_home = chosen;
    } else if (home && *home) {
        config_home = fs::path{home} / ".config";
    } else {
        throw std::runtime_error("neither XDG_CONFIG_HOME nor HOME is set");
    }
    return config_home / "fontconfig" / "conf.d" / "60-shop-desk-faces.conf";
}

void install_font_configuration() {
    const fs::path file = user_font_configuration_file();
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) fail(file.parent_path(), "create", error.value());
    if (fs::is_directory(file)) fail(file, "write", EISDIR);
    if (const int failed = replace_file(file, font_configuration())) fail(file, "write", failed);
}

bool remove_font_configuration() {
    const fs::path file = user_font_configuration_file();
    if (fs::is_directory(file)) fail(file, "remove", EISDIR);
    std::error_code error;
    const bool removed = fs::remove(file, error);
    if (error) fail(file, "remove", error.value());
    return removed;
}

}  // namespace rt
