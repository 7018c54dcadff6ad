// The document as a .docx: one paragraph per page, to which everything on that page is anchored, placed from
// the page's corner.

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/files/replacing_file.h"
#include "platform/word_processor/word_document.h"

namespace rt::word {
namespace {

struct Unref {
    void operator()(void* object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

std::string emu(const Decimal& points) {
    return (points * 12700).rounded(0).str();
}

std::string twips(const Decimal& points) {
    return (points * 20).rounded(0).str();
}

std::string half_points(const Decimal& points) {
    return (points * 2).rounded(0).str();
}

std::string hex_color(long color) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned>(color & 0xFF),
                  static_cast<unsigned>((color >> 8) & 0xFF), static_cast<unsigned>((color >> 16) & 0xFF));
    return text;
}

std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                // XML 1.0 has no place for the other control characters.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        }
    }
    return out;
}

const char* alignment(int code) {
    switch (code) {
        case 1: return "center";
        case 2: return "right";
        case 3: return "both";
        default: return "left";
    }
}

std::string run_properties(const Font& font) {
    const std::string name = escaped(font.name.str());
    std::string xml = "<w:rPr><w:rFonts w:ascii=\"" + name + "\" w:hAnsi=\"" + name + "\" w:eastAsia=\"" +
                      name + "\" w:cs=\"" + name + "\"/>";
    if (font.bold) xml += "<w:b/><w:bCs/>";
    if (font.italic) xml += "<w:i/><w:iCs/>";
    if (font.underline) xml += "<w:u w:val=\"single\"/>";
    xml += "<w:color w:val=\"" + hex_color(font.color) + "\"/>";
    xml +=
        "<w:sz w:val=\"" + half_points(font.size) + "\"/><w:szCs w:val=\"" + half_points(font.size) + "\"/>";
    return xml + "</w:rPr>";
}

std::string paragraph_properties(const ParagraphFormat& format, const Font& font) {
    std::string xml = "<w:pPr><w:spacing w:before=\"0\" w:after=\"0\"";
    switch (format.line_spacing_rule) {
        case 4: xml += " w:line=\"" + twips(format.line_spacing) + "\" w:lineRule=\"exact\""; break;
        case 3: xml += " w:line=\"" + twips(format.line_spacing) + "\" w:lineRule=\"atLeast\""; break;
        case 5:
            xml += " w:line=\"" + (format.line_spacing * 20).rounded(0).str() + "\" w:lineRule=\"auto\"";
            break;
        case 1: xml += " w:line=\"360\" w:lineRule=\"auto\""; break;
        case 2: xml += " w:line=\"480\" w:lineRule=\"auto\""; break;
        default: xml += " w:line=\"240\" w:lineRule=\"auto\"";
    }
    return xml + "/><w:jc w:val=\"" + alignment(format.alignment) + "\"/>" + run_properties(font) +
           "</w:pPr>";
}

/// The paragraphs of a text box; a line break of the text starts a new one, as typing it does.
std::string text_paragraphs(const Shape& shape) {
    std::string xml;
    const std::string& text = shape.text.str();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", start);
        const std::string_view line =
            std::string_view{text}.substr(start, end == text.npos ? text.npos : end - start);
        xml += "<w:p>" + paragraph_properties(shape.paragraph, shape.font);
        if (!line.empty()) {
            xml += "<w:r>" + run_properties(shape.font) + "<w:t xml:space=\"preserve\">" + escaped(line) +
                   "</w:t></w:r>";
        }
        xml += "</w:p>";
        if (end == text.npos) break;
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return xml;
}

std::string outline(const Outline& line) {
    if (!line.visible) return "<a:ln><a:noFill/></a:ln>";
    std::string xml = "<a:ln w=\"" + emu(line.weight) + "\"><a:solidFill><a:srgbClr val=\"" +
                      hex_color(line.color) + "\"/></a:solidFill>";
    if (line.dash_style != 1) xml += "<a:prstDash val=\"dash\"/>";
    return xml + "</a:ln>";
}

std::string fill(const Fill& fill) {
    return fill.visible ? "<a:solidFill><a:srgbClr val=\"" + hex_color(fill.color) + "\"/></a:solidFill>"
                        : "<a:noFill/>";
}

const char* geometry(const Shape& shape) {
    if (shape.kind == ShapeKind::line) return "line";
    switch (shape.autoshape_type) {
        case 5: return "roundRect";
        case 9: return "ellipse";
        default: return "rect";
    }
}

class DocumentXml {
public:
    explicit DocumentXml(const Document& document) : document_(document) {}

    std::string body() {
        std::string xml;
        for (int page = 1; page <= document_.page_count; ++page) {
            xml += "<w:p><w:pPr>";
            if (page > 1) xml += "<w:pageBreakBefore/>";
            xml += "<w:spacing w:before=\"0\" w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/></w:pPr>";
            for (const Shape* shape : document_.shapes_on(page)) xml += anchor(*shape);
            xml += "</w:p>";
            for (const Table& table : document_.tables) {
                if (table.page == page) xml += this->table(table);
            }
        }
        return xml;
    }

    /// The pictures, by the names under which the document refers to them.
    const std::map<std::string, const Shape*>& media() const { return media_; }

private:
    std::string anchor(const Shape& shape) {
        const std::string id = std::to_string(++shapes_);
        std::string xml =
            "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
            "relativeHeight=\"" +
            id +
            "\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
            "<wp:simplePos x=\"0\" y=\"0\"/>"
            "<wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
            emu(shape.left) +
            "</wp:posOffset></wp:positionH>"
            "<wp:positionV relativeFrom=\"page\"><wp:posOffset>" +
            emu(shape.top) +
            "</wp:posOffset></wp:positionV>"
            "<wp:extent cx=\"" +
            emu(shape.width) + "\" cy=\"" + emu(shape.height) +
            "\"/>"
            "<wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/>"
            "<wp:docPr id=\"" +
            id + "\" name=\"Shape " + id + "\"/><wp:cNvGraphicFramePr/><a:graphic>";
        xml += shape.kind == ShapeKind::picture ? picture(shape, id) : drawn(shape);
        return xml + "</a:graphic></wp:anchor></w:drawing></w:r>";
    }

    std::string transform(const Shape& shape) const {
        std::string xml = "<a:xfrm";
        if (shape.kind == ShapeKind::line) {
            if (shape.end_x < shape.begin_x) xml += " flipH=\"1\"";
            if (shape.end_y < shape.begin_y) xml += " flipV=\"1\"";
        }
        return xml + "><a:off x=\"0\" y=\"0\"/><a:ext cx=\"" + emu(shape.width) + "\" cy=\"" +
               emu(shape.height) + "\"/></a:xfrm>";
    }

    std::string drawn(const Shape& shape) const {
        std::string xml =
            "<a:graphicData "
            "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp>";
        xml += shape.kind == ShapeKind::text_box ? "<wps:cNvSpPr txBox=\"1\"/>"
               : shape.kind == ShapeKind::line   ? "<wps:cNvCnPr/>"
                                                 : "<wps:cNvSpPr/>";
        xml += "<wps:spPr>" + transform(shape) + "<a:prstGeom prst=\"" + geometry(shape) +
               "\"><a:avLst/></a:prstGeom>";
        if (shape.kind != ShapeKind::line) xml += fill(shape.fill);
        xml += outline(shape.line) + "</wps:spPr>";
        if (shape.kind == ShapeKind::text_box) {
            xml += "<wps:txbx><w:txbxContent>" + text_paragraphs(shape) + "</w:txbxContent></wps:txbx>";
            xml += "<wps:bodyPr rot=\"0\" vert=\"horz\" wrap=\"square\" lIns=\"" + emu(shape.margins.left) +
                   "\" tIns=\"" + emu(shape.margins.top) + "\" rIns=\"" + emu(shape.margins.right) +
                   "\" bIns=\"" + emu(shape.margins.bottom) +
                   "\" anchor=\"t\" anchorCtr=\"0\"><a:noAutofit/></wps:bodyPr>";
        } else {
            xml += "<wps:bodyPr/>";
        }
        return xml + "</wps:wsp></a:graphicData>";
    }

    std::string picture(const Shape& shape, const std::string& id) {
        const std::string relation = "rIdPicture" + id;
        media_.emplace(relation, &shape);
        return "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
               "<pic:nvPicPr><pic:cNvPr id=\"" +
               id + "\" name=\"Picture " + id +
               "\"/><pic:cNvPicPr/></pic:nvPicPr>"
               "<pic:blipFill><a:blip r:embed=\"" +
               relation +
               "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
               "<pic:spPr>" +
               transform(shape) +
               "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
               "</pic:pic></a:graphicData>";
    }

    std::string table(const Table& table) const {
        const PageSetup& setup = document_.page_setup;
        const std::size_t columns = table.cells.empty() ? 1 : table.cells.front().size();
        const Decimal text_width = setup.page_width - setup.left_margin - setup.right_margin;
        const std::string width = twips(text_width / Decimal{static_cast<long long>(columns)});
        std::string xml = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders>";
        for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
            xml +=
                std::string{"<w:"} + side + " w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
        }
        xml += "</w:tblBorders></w:tblPr><w:tblGrid>";
        for (std::size_t c = 0; c < columns; ++c) xml += "<w:gridCol w:w=\"" + width + "\"/>";
        xml += "</w:tblGrid>";
        for (const auto& row : table.cells) {
            xml += "<w:tr>";
            for (const Text& cell : row) {
                xml += "<w:tc><w:tcPr><w:tcW w:w=\"" + width + "\" w:type=\"dxa\"/></w:tcPr><w:p>";
                if (!cell.str().empty()) {
                    xml += "<w:r><w:t xml:space=\"preserve\">" + escaped(cell.str()) + "</w:t></w:r>";
                }
                xml += "</w:p></w:tc>";
            }
            xml += "</w:tr>";
        }
        return xml + "</w:tbl><w:p/>";
    }

    const Document& document_;
    int shapes_ = 0;
    std::map<std::string, const Shape*> media_;
};

constexpr const char* namespaces =
    " xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\""
    " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\""
    " xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\""
    " xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\""
    " xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\""
    " xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";

std::string document_xml(const Document& document, DocumentXml& content) {
    const PageSetup& setup = document.page_setup;
    std::string xml =
        std::string{"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document"} + namespaces +
        ">";
    if (document.background.visible)
        xml += "<w:background w:color=\"" + hex_color(document.background.color) + "\"/>";
    xml += "<w:body>" + content.body();
    xml += "<w:sectPr><w:pgSz w:w=\"" + twips(setup.page_width) + "\" w:h=\"" + twips(setup.page_height) +
           (setup.orientation == landscape ? "\" w:orient=\"landscape" : "") + "\"/><w:pgMar w:top=\"" +
           twips(setup.top_margin) + "\" w:right=\"" + twips(setup.right_margin) + "\" w:bottom=\"" +
           twips(setup.bottom_margin) + "\" w:left=\"" + twips(setup.left_margin) +
           "\" w:header=\"0\" w:footer=\"0\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    return xml;
}

std::string content_types() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
           "<Default Extension=\"rels\" "
           "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
           "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
           "<Default Extension=\"png\" ContentType=\"image/png\"/>"
           "<Default Extension=\"jpeg\" ContentType=\"image/jpeg\"/>"
           "<Default Extension=\"gif\" ContentType=\"image/gif\"/>"
           "<Default Extension=\"bmp\" ContentType=\"image/bmp\"/>"
           "<Default Extension=\"wmf\" ContentType=\"image/x-wmf\"/>"
           "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>"
           "<Override PartName=\"/word/document.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/"
           ">"
           "<Override PartName=\"/word/settings.xml\" "
           "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml\"/>"
           "</Types>";
}

constexpr const char* package_relations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

constexpr const char* settings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:displayBackgroundShape/></w:settings>";

/// A zip archive written through libgsf into a file beside the target, which takes the target's place only
/// when all of it is on the disk; parts are named with their folders, "word/document.xml".
class Package {
public:
    explicit Package(const std::filesystem::path& path) : file_(path) {
        std::FILE* stream = file_.stream();
        if (!stream) return;
        sink_.reset(gsf_output_stdio_new_FILE(path.c_str(), stream, TRUE));
        if (!sink_) return;
        GError* error = nullptr;
        zip_.reset(gsf_outfile_zip_new(sink_.get(), &error));
        if (error) g_error_free(error);
    }

    bool add(const std::string& name, std::string_view bytes) {
        if (!zip_) return false;
        GsfOutfile* folder = zip_.get();
        std::size_t start = 0;
        for (std::size_t slash = name.find('/'); slash != name.npos; slash = name.find('/', start)) {
            folder = this->folder(folder, name.substr(0, slash), name.substr(start, slash - start));
            start = slash + 1;
        }
        Owned<GsfOutput> part{gsf_outfile_new_child_full(folder, name.substr(start).c_str(), FALSE,
                                                         "compression-level", GSF_ZIP_DEFLATED, nullptr)};
        if (!part) return false;
        const bool written =
            gsf_output_write(part.get(), bytes.size(), reinterpret_cast<const guint8*>(bytes.data()));
        return gsf_output_close(part.get()) && written;
    }

    /// Gives "" or why the file could not be written; with `keep` false, only gives up.
    std::string close(bool keep) {
        bool closed = zip_ != nullptr;
        if (zip_) {
            for (auto& [path, folder] : folders_) gsf_output_close(GSF_OUTPUT(folder.get()));
            closed = gsf_output_close(GSF_OUTPUT(zip_.get()));
            folders_.clear();
            zip_.reset();
            closed = closed && !gsf_output_error(sink_.get()) && gsf_output_close(sink_.get());
        }
        sink_.reset();
        if (keep && closed && file_.commit()) return {};
        file_.discard();
        return file_.failed() ? file_.failure_text() : "文档未能写完";
    }

private:
    GsfOutfile* folder(GsfOutfile* parent, const std::string& path, const std::string& name) {
        auto& made = folders_[path];
        if (!made) made.reset(GSF_OUTFILE(gsf_outfile_new_child(parent, name.c_str(), TRUE)));
        return made.get();
    }

    ReplacingFile file_;
    Owned<GsfOutput> sink_;
    Owned<GsfOutfile> zip_;
    std::map<std::string, Owned<GsfOutfile>> folders_;
};

}  // namespace

std::string write_docx(const Document& document, const std::filesystem::path& path) {
    DocumentXml content{document};
    const std::string main = document_xml(document, content);
    std::string relations =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdSettings\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings\" "
        "Target=\"settings.xml\"/>";
    for (const auto& [relation, shape] : content.media()) {
        relations += "<Relationship Id=\"" + relation +
                     "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
                     "Target=\"media/" +
                     relation + "." + shape->picture_kind + "\"/>";
    }
    relations += "</Relationships>";

    Package package{path};
    bool written = package.add("[Content_Types].xml", content_types()) &&
                   package.add("_rels/.rels", package_relations) && package.add("word/document.xml", main) &&
                   package.add("word/settings.xml", settings) &&
                   package.add("word/_rels/document.xml.rels", relations);
    for (const auto& [relation, shape] : content.media()) {
        written =
            written && package.add("word/media/" + relation + "." + shape->picture_kind, shape->picture);
    }
    return package.close(written);
}

}  // namespace rt::word
