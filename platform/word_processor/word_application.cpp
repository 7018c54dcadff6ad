// The object model of the word processor's stand-in, as automation walks it.

#include <stdlib.h>

#include <sys/wait.h>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "host_interface/files/files.h"
#include "platform/automation/automation_server.h"
#include "platform/files/replacing_file.h"
#include "platform/files/whole_file.h"
#include "platform/word_processor/office_program.h"
#include "platform/word_processor/word_document.h"

namespace rt::word {
namespace {

using Arguments = AutomationArguments;
using Getter = std::function<AutomationResult(const Arguments&)>;
using Setter = std::function<void(const Value&)>;

// The only values that GoTo, InsertBreak and Move accept for what to go to, break or move by; they
// refuse every other one.
constexpr int go_to_page = 1;
constexpr int page_break = 1;
constexpr int by_cell = 12;

/// One object of the model: its members by name.
class Node final : public AutomationNode {
public:
    explicit Node(std::string name) : name_(std::move(name)) {}

    // Methods are registered here as well as readable properties, since both are reached through
    // get: AddTextbox is a getter that takes arguments and changes the document. The name goes
    // through folded here and again at lookup, so that both sides match. Registering a name twice
    // keeps the later function.
    Node& getter(std::string_view member, Getter get) {
        getters_.insert_or_assign(folded(member), std::move(get));
        return *this;
    }
    Node& setter(std::string_view member, Setter set) {
        setters_.insert_or_assign(folded(member), std::move(set));
        return *this;
    }

    // The lookup relies on refuse_member not returning, since the iterator is used right after it.
    AutomationResult get(std::string_view member, const Arguments& arguments) override {
        const auto found = getters_.find(folded(member));
        if (found == getters_.end()) refuse_member(name_, member, "no such member");
        return found->second(arguments);
    }

    void set(std::string_view property, const Value& value) override {
        const auto found = setters_.find(folded(property));
        if (found == setters_.end()) refuse_member(name_, property, "no such property");
        // Setters are thus never called with a null, and need no check of their own for it.
        if (value.is_null()) refuse_member(name_, property, "null value");
        found->second(value);
    }

private:
    std::string name_;
    std::map<std::string, Getter> getters_;
    std::map<std::string, Setter> setters_;
};

// A result carries either a plain value or an object to walk on from; this is the second kind,
// with the value left empty.
AutomationResult object(std::shared_ptr<Node> node) {
    return {.value = {}, .object = std::move(node)};
}

AutomationResult nothing() {
    return {};
}

// Every whole number but 0 counts as true, so that both 1 and the -1 that automation uses for true
// work.
bool truth(const Value& value) {
    if (value.type() == ValueType::boolean) return static_cast<bool>(value.boolean());
    return value.whole().or_zero() != 0;
}

// Lengths may come as numbers or as text. A null is refused here because arguments by position,
// unlike property values, have not passed the null check in Node::set.
Decimal points(const Value& value) {
    if (value.is_null() || !(is_numeric(value.type()) || value.type() == ValueType::text)) {
        throw Fault("Error calling external object function: a length is no number");
    }
    return value.decimal();
}

/// A page that would be longer than the longest is made the longest; one that has no length is refused.
Decimal page_side(const Value& value) {
    const Decimal side = points(value);
    if (!(side > Decimal{0}))
        throw Fault("Error calling external object function: a page side must be longer than 0");
    return side > longest_page_side ? longest_page_side : side;
}

long whole(const Value& value) {
    return static_cast<long>(value.whole().or_zero());
}

// Checks the count, and that the first `least` arguments are there. Those after them may be null,
// which AddPicture uses to mean "not given". An argument that is an object has no value of its
// own, so it counts as given.
void expect(const Arguments& arguments, std::size_t least, std::size_t most, std::string_view member) {
    if (arguments.size() < least || arguments.size() > most) {
        refuse_member("the word processor", member, "wrong number of arguments");
    }
    for (std::size_t i = 0; i < least; ++i) {
        if (arguments[i].value.is_null() && !arguments[i].object)
            refuse_member("the word processor", member, "null argument");
    }
}

/// Deletes the last character of a UTF-8 text.
void erase_last_character(Text& text) {
    std::string bytes = text.str();
    if (bytes.empty()) return;
    std::size_t end = bytes.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
    bytes.erase(end);
    text = Text{std::move(bytes)};
}

[[noreturn]] void cannot_save(const std::filesystem::path& where, const std::string& why) {
    throw AutomationFailure("文档不能保存到 " + where.string() + "：" + why);
}

/// The folder for the files of the documents that are shown.
std::filesystem::path shown_folder() {
    // An empty path is how documents_folder reports that there is no folder; its own words for the
    // reason are passed on.
    DocumentsFolder folder = documents_folder();
    if (folder.path.empty()) throw AutomationFailure(folder.failure.str());
    return std::move(folder.path);
}

/// The desktop's word processor, where one is installed and there is a desktop.
void open_on_desktop(const std::filesystem::path& file) {
    // Where there is no screen to open a window on, it returns quietly. The document has been
    // written by then, and the caller goes on as if it had been opened.
    const char* platform = getenv("QT_QPA_PLATFORM");
    if (platform && std::string_view{platform} == "offscreen") return;
    if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY")) return;
    // As a template, so that it opens untitled and the user saves it where he likes.
    const pid_t child = start_office({"-n", file.string()});
    // A suite that cannot be started is no failure of the export: the file stays on the disk.
    if (child < 0) return;
    // It lives as long as the user likes; someone must wait for its end, or it stays a zombie until the desk
    // closes.
    std::thread{[child] { waitpid(child, nullptr, 0); }}.detach();
}

class WordApplication;

/// Where typing and new shapes go.
struct Selection {
    // Every change replaces the whole selection, so shape and table are never both set. With
    // neither, it stands on a page but has no place for text. Row and column count from 0 and mean
    // something only with a table. The pointers lead into a document and own nothing.
    int page = 1;
    Shape* shape = nullptr;
    Table* table = nullptr;
    std::size_t row = 0;
    std::size_t column = 0;
};

/// One connection's way into an application. Connections that share an application share its documents and
/// whether it is shown; each has its own active document and selection, so that one connection that adds a
/// document of its own leaves the document that another builds as that one left it.
class WordApplication : public std::enable_shared_from_this<WordApplication> {
public:
    // In a new application there is no document yet, so ActiveDocument is refused until
    // Documents.Add is called.
    explicit WordApplication(std::shared_ptr<Application> model) : model_(std::move(model)) {
        // An application that runs already shows the document that was worked on last.
        if (!model_->documents.empty()) active_ = &model_->documents.back();
        // From here on other connections can see through built_elsewhere what this one works on.
        // The list holds bare pointers, so the destructor must take this one out again.
        connections().push_back(this);
    }
    ~WordApplication() { std::erase(connections(), this); }
    // A copy would be missing from connections(), which only the constructor above fills.
    WordApplication(const WordApplication&) = delete;
    WordApplication& operator=(const WordApplication&) = delete;

    // Each function holds `self`, so the connection lives as long as the root node does, while the
    // connection holds no node back and no cycle arises. shared_from_this needs the connection to
    // be owned by a shared_ptr already. The nodes below the root are made anew at each read.
    std::shared_ptr<Node> root() {
        auto node = std::make_shared<Node>("Application");
        auto self = shared_from_this();
        node->setter("visible", [self](const Value& value) { self->set_visible(truth(value)); })
            .getter("visible",
                    [self](const Arguments&) { return AutomationResult{Value{self->model_->visible}}; })
            .getter("documents", [self](const Arguments&) { return object(self->documents()); })
            .getter("activedocument", [self](const Arguments&) { return object(self->active_document()); })
            .getter("selection", [self](const Arguments&) { return object(self->selection()); });
        return node;
    }

private:
    Document& document() {
        if (!active_) refuse_member("Application", "ActiveDocument", "no document is open");
        return *active_;
    }

    /// The connections that are open, to any application.
    static std::vector<WordApplication*>& connections() {
        static std::vector<WordApplication*> open;
        return open;
    }

    /// Whether another connection to this application is still at work on the document.
    bool built_elsewhere(const Document& document) const {
        // A connection counts as at work on a document while that is its active one; it stops
        // counting when it adds another document or is destroyed.
        return std::ranges::any_of(connections(), [&](const WordApplication* other) {
            return other != this && other->model_ == model_ && other->active_ == &document;
        });
    }

    /// The application is shown only with its documents on the disk; one that cannot be written is told in
    /// the operator's words, and is neither listed nor opened. A document that another connection is still
    /// building waits for that one to show the application, so that no half of it is opened. One that was
    /// refused is tried again only by the connection that added it, so that the next export, which attaches
    /// to this application, shows its own document and not the one that the operator was told of.
    void set_visible(bool visible) {
        // Hiding changes the flag alone: files that were written stay, and so do the windows that
        // show them.
        if (!visible) {
            model_->visible = false;
            return;
        }
        for (Document& document : model_->documents) {
            // A document with a file has been written and opened already. Making the application
            // visible again neither writes it a second time nor opens another window for it.
            if (!document.file.empty() || built_elsewhere(document)) continue;
            if (document.refused && std::ranges::find(added_, &document) == added_.end()) continue;
            // The number is used up even when writing fails: after a refused "Document 3.docx" the
            // next attempt is "Document 4.docx".
            const auto path = shown_folder() / ("Document " + std::to_string(++shown_count()) + ".docx");
            if (const std::string failure = write_docx(document, path); !failure.empty()) {
                // Must be set before cannot_save, which throws. The throw also leaves the loop, so
                // later documents are not tried and `visible` keeps its former value, while
                // documents written earlier in the loop stay listed.
                document.refused = true;
                cannot_save(path, failure);
            }
            document.refused = false;
            // Set only after the write succeeded, since a document that has a file is never
            // written again.
            document.file = path;
            model_->files.push_back(path);
            open_on_desktop(path);
        }
        model_->visible = true;
    }

    // One count for all applications of the process, so that two of them do not write to the same
    // name.
    static int& shown_count() {
        static int count = 0;
        return count;
    }

    std::shared_ptr<Node> documents() {
        auto node = std::make_shared<Node>("Documents");
        auto self = shared_from_this();
        node->getter("add", [self](const Arguments&) {
            // The address is kept here and in added_, and nodes hold references to the document,
            // so the container must not move its elements when it grows.
            self->active_ = &self->model_->documents.emplace_back();
            self->added_.push_back(self->active_);
            // The old selection may point into the document that was active before; the new one
            // starts on page 1 with nothing selected.
            self->selection_ = {};
            return object(self->active_document());
        });
        return node;
    }

    // The document is looked up once, when the node is made. A script that keeps the node goes on
    // working on that document even after Documents.Add has made another one active.
    std::shared_ptr<Node> active_document() {
        Document& document = this->document();
        auto node = std::make_shared<Node>("Document");
        auto self = shared_from_this();
        node->getter("pagesetup", [&document](const Arguments&) { return object(page_setup(document)); })
            .getter("background",
                    [&document](const Arguments&) {
                        auto background = std::make_shared<Node>("Background");
                        // fill works on two references, the flag and the colour, so that the
                        // background and the shapes can share it.
                        background->getter("fill", [&document](const Arguments&) {
                            return object(
                                fill(document.background.visible, document.background.color, "FillFormat"));
                        });
                        return object(background);
                    })
            .getter("shapes", [self, &document](const Arguments&) { return object(self->shapes(document)); })
            .getter("tables", [self, &document](const Arguments&) { return object(self->tables(document)); });
        return node;
    }

    static std::shared_ptr<Node> page_setup(Document& document) {
        auto node = std::make_shared<Node>("PageSetup");
        PageSetup& setup = document.page_setup;
        for (auto [name, member] : {std::pair{"topmargin", &PageSetup::top_margin},
                                    {"bottommargin", &PageSetup::bottom_margin},
                                    {"leftmargin", &PageSetup::left_margin},
                                    {"rightmargin", &PageSetup::right_margin}}) {
            // Margins can be set but not read, and, unlike the page's sides below, they are not
            // limited.
            node->setter(name, [&setup, member](const Value& value) { setup.*member = points(value); });
        }
        for (auto [name, member] :
             {std::pair{"pagewidth", &PageSetup::page_width}, {"pageheight", &PageSetup::page_height}}) {
            node->getter(name, [&setup,
                                member](const Arguments&) { return AutomationResult{Value{setup.*member}}; })
                .setter(name, [&setup, member](const Value& value) { setup.*member = page_side(value); });
        }
        node->getter("orientation",
                     [&setup](const Arguments&) {
                         return AutomationResult{Value{static_cast<long>(setup.orientation)}};
                     })
            .setter("orientation", [&setup](const Value& value) {
                // Every value but landscape counts as portrait. A page of 595 by 842 turned to
                // landscape becomes 842 by 595; setting landscape again leaves it so. Sides that a
                // script sets before the turn are swapped with it, so the order of its statements
                // matters.
                const Orientation turned = whole(value) == landscape ? landscape : portrait;
                // As Word does: the page turns, so that its sides swap.
                if (turned != setup.orientation) std::swap(setup.page_width, setup.page_height);
                // Must follow the comparison above, which needs the former orientation to tell
                // whether the page turns.
                setup.orientation = turned;
            });
        return node;
    }

    // Keeps the number as it came, without taking it apart. It writes through the reference, so
    // whatever holds the colour must outlive the node.
    static std::shared_ptr<Node> color_format(long& color) {
        auto node = std::make_shared<Node>("ColorFormat");
        node->setter("rgb", [&color](const Value& value) { color = whole(value); });
        return node;
    }

    // Solid is a method, hence a getter with an effect: it makes the fill visible and returns
    // nothing. Setting the colour alone does not make a hidden fill visible.
    static std::shared_ptr<Node> fill(bool& visible, long& color, const char* name) {
        auto node = std::make_shared<Node>(name);
        node->setter("visible", [&visible](const Value& value) { visible = truth(value); })
            .getter("forecolor", [&color](const Arguments&) { return object(color_format(color)); })
            .getter("solid", [&visible](const Arguments&) {
                visible = true;
                return nothing();
            });
        return node;
    }

    static std::shared_ptr<Node> line(Outline& outline) {
        auto node = std::make_shared<Node>("LineFormat");
        node->setter("visible", [&outline](const Value& value) { outline.visible = truth(value); })
            .setter("weight", [&outline](const Value& value) { outline.weight = points(value); })
            .setter("dashstyle",
                    [&outline](const Value& value) { outline.dash_style = static_cast<int>(whole(value)); })
            .getter("forecolor",
                    [&outline](const Arguments&) { return object(color_format(outline.color)); });
        return node;
    }

    // The shape goes to the page of the selection. The clamp matters when a script still uses the
    // Shapes of an earlier document: with page 5 selected and 2 pages there, the shape lands on
    // page 2. Adding does not select, so a script must call Select before it types or formats.
    Shape& add(Document& document, Shape shape) {
        shape.page = std::clamp(selection_.page, 1, document.page_count);
        return document.shapes.emplace_back(std::move(shape));
    }

    std::shared_ptr<Node> shape(Shape& shape) {
        auto node = std::make_shared<Node>("Shape");
        auto self = shared_from_this();
        node->getter("select",
                     [self, &shape](const Arguments&) {
                         // Replaces the selection as a whole, so a table that was selected no
                         // longer is.
                         self->selection_ = {.page = shape.page, .shape = &shape};
                         return nothing();
                     })
            .getter("width", [&shape](const Arguments&) { return AutomationResult{Value{shape.width}}; })
            .getter("height", [&shape](const Arguments&) { return AutomationResult{Value{shape.height}}; });
        return node;
    }

    std::shared_ptr<Node> shapes(Document& document) {
        auto node = std::make_shared<Node>("Shapes");
        auto self = shared_from_this();
        // Arguments 1 to 4 are left, top, width and height; argument 0 is read by AddShape alone.
        // The callers must have called expect first, as nothing here checks the count. A sixth
        // argument is allowed but not read.
        auto boxed = [](ShapeKind kind, int type, const Arguments& arguments) {
            Shape made{.kind = kind, .autoshape_type = type};
            made.left = points(arguments[1].value);
            made.top = points(arguments[2].value);
            made.width = points(arguments[3].value);
            made.height = points(arguments[4].value);
            return made;
        };
        node->getter("addtextbox", [=, &document](const Arguments& arguments) {
            expect(arguments, 5, 6, "AddTextbox");
            return object(self->shape(self->add(document, boxed(ShapeKind::text_box, 1, arguments))));
        });
        node->getter("addshape", [=, &document](const Arguments& arguments) {
            expect(arguments, 5, 6, "AddShape");
            const auto type = static_cast<int>(whole(arguments[0].value));
            return object(self->shape(self->add(document, boxed(ShapeKind::autoshape, type, arguments))));
        });
        node->getter("addline", [=, &document](const Arguments& arguments) {
            expect(arguments, 4, 5, "AddLine");
            // Both ends are kept beside the box, because the box alone does not tell which way the
            // line slopes. From (100, 50) to (20, 90) gives left 20, top 50, width 80 and height
            // 40.
            Shape made{.kind = ShapeKind::line};
            made.begin_x = points(arguments[0].value);
            made.begin_y = points(arguments[1].value);
            made.end_x = points(arguments[2].value);
            made.end_y = points(arguments[3].value);
            made.left = std::min(made.begin_x, made.end_x);
            made.top = std::min(made.begin_y, made.end_y);
            made.width = (made.end_x - made.begin_x).abs();
            made.height = (made.end_y - made.begin_y).abs();
            return object(self->shape(self->add(document, std::move(made))));
        });
        node->getter("addpicture", [=, &document](const Arguments& arguments) {
            expect(arguments, 1, 8, "AddPicture");
            return object(self->shape(self->add(document, self->picture(document, arguments))));
        });
        return node;
    }

    /// Without a place it goes to the top left corner of the page's text, in its own size.
    Shape picture(const Document& document, const Arguments& arguments) {
        // The whole file is read into the document, so it may change or vanish afterwards.
        std::optional<std::string> bytes = read_whole_file(arguments[0].value.text().str());
        if (!bytes) refuse_member("Shapes", "AddPicture", "the file cannot be read");
        const auto size = picture_size(*bytes);
        if (!size)
            refuse_member("Shapes", "AddPicture", "the file holds no picture that a document can show");
        Shape made{.kind = ShapeKind::picture};
        // A picture starts without outline and fill; a script can still turn them on through
        // ShapeRange.
        made.line.visible = false;
        made.fill.visible = false;
        // Reads an argument by position, or takes the fallback where it is missing or null. Each
        // side falls back by itself and no proportion is kept: a picture of 200 by 100 points that
        // is given only a width of 50 becomes 50 by 100. Arguments 1, 2 and 7 are not read.
        const auto given = [&](std::size_t index, const Decimal& otherwise) {
            return index < arguments.size() && !arguments[index].value.is_null()
                       ? points(arguments[index].value)
                       : otherwise;
        };
        made.left = given(3, document.page_setup.left_margin);
        made.top = given(4, document.page_setup.top_margin);
        made.width = given(5, size->width);
        made.height = given(6, size->height);
        // The bytes are moved away here, after picture_size has read them.
        made.picture = std::move(*bytes);
        made.picture_kind = size->kind;
        return made;
    }

    std::shared_ptr<Node> tables(Document& document) {
        auto node = std::make_shared<Node>("Tables");
        auto self = shared_from_this();
        node->getter("add", [self, &document](const Arguments& arguments) {
            expect(arguments, 3, 5, "Tables.Add");
            // Only the presence of an object is checked; where the range lies is not read, as the
            // table goes to the page of the selection.
            if (!arguments[0].object) refuse_member("Tables", "Add", "the first argument must be a range");
            const long rows = whole(arguments[1].value), columns = whole(arguments[2].value);
            if (rows < 1 || columns < 1 || rows > 32767 || columns > 63) {
                refuse_member("Tables", "Add", "the number must be between 1 and 63");
            }
            Table& table = document.tables.emplace_back();
            table.page = std::clamp(self->selection_.page, 1, document.page_count);
            // There is at least one row and one column by now, and move_by_cells relies on that
            // when it asks the first row for its width.
            table.cells.assign(rows, std::vector<Text>(columns));
            // Row and column start at 0, so the script can type into the first cell at once.
            self->selection_ = {.page = table.page, .table = &table};
            return nothing();
        });
        return node;
    }

    // Only a text box or a table cell takes text. With a line, a picture or an autoshape selected
    // there is no table either, so the call is refused.
    Text& typing_place() {
        if (selection_.shape && selection_.shape->kind == ShapeKind::text_box) return selection_.shape->text;
        if (selection_.table) return selection_.table->cells[selection_.row][selection_.column];
        refuse_member("Selection", "TypeText", "the selection takes no text here");
    }

    Shape& selected_shape() {
        if (!selection_.shape) refuse_member("Selection", "ShapeRange", "no shape is selected");
        return *selection_.shape;
    }

    /// Fonts and paragraphs of the selection; outside a text box they are taken and kept nowhere.
    Font& font() { return selection_.shape ? selection_.shape->font : loose_font_; }
    // Any selected shape takes the format, whatever its kind. In a table cell, or with nothing
    // selected, the settings go to the connection's spare one, so a script that formats there runs
    // on without an error and without effect on the document.
    ParagraphFormat& paragraph() { return selection_.shape ? selection_.shape->paragraph : loose_paragraph_; }

    // Counts the cells row by row as one line, moves along it and turns the place back into row
    // and column. In a table of 3 columns, one step right from row 0, column 2 goes to 0 * 3 + 2 +
    // 1 = 3, which is row 1, column 0. Moves stop at the first and last cell; no row is added.
    void move_by_cells(long count) {
        if (!selection_.table) refuse_member("Selection", "Move", "the selection is not in a table");
        const auto& cells = selection_.table->cells;
        const long columns = static_cast<long>(cells.front().size());
        const long last = static_cast<long>(cells.size()) * columns - 1;
        const long at = std::clamp(
            static_cast<long>(selection_.row) * columns + static_cast<long>(selection_.column) + count, 0L,
            last);
        selection_.row = static_cast<std::size_t>(at / columns);
        selection_.column = static_cast<std::size_t>(at % columns);
    }

    std::shared_ptr<Node> selection() {
        auto node = std::make_shared<Node>("Selection");
        auto self = shared_from_this();
        node->getter("insertbreak", [self](const Arguments& arguments) {
            Document& document = self->document();
            // Without an argument the call means a page break too.
            if (!arguments.empty() && whole(arguments[0].value) != page_break) {
                refuse_member("Selection", "InsertBreak", "only page breaks are made here");
            }
            // The new page comes at the end of the document, whichever page was selected, and
            // becomes the selected one. The shape or table that was selected is let go.
            self->selection_ = {.page = ++document.page_count};
            return nothing();
        });
        node->getter("goto", [self](const Arguments& arguments) {
            expect(arguments, 3, 4, "GoTo");
            if (whole(arguments[0].value) != go_to_page)
                refuse_member("Selection", "GoTo", "only pages are gone to here");
            // The page number is the third argument; the second must be there but is not read. A
            // number beyond the document's pages goes to its last page and makes no new one, and 0
            // or less goes to the first.
            self->selection_ = {.page = std::clamp(static_cast<int>(whole(arguments[2].value)), 1,
                                                   self->document().page_count)};
            return nothing();
        });
        node->getter("shaperange", [self](const Arguments&) {
            // Bound when ShapeRange is read: a script that keeps the range goes on changing this
            // shape after it has selected another.
            Shape& shape = self->selected_shape();
            auto range = std::make_shared<Node>("ShapeRange");
            range->getter("line", [&shape](const Arguments&) { return object(line(shape.line)); })
                .getter("fill",
                        [&shape](const Arguments&) {
                            return object(fill(shape.fill.visible, shape.fill.color, "FillFormat"));
                        })
                .getter("textframe", [&shape](const Arguments&) {
                    auto frame = std::make_shared<Node>("TextFrame");
                    for (auto [name, member] : {std::pair{"marginleft", &TextMargins::left},
                                                {"marginright", &TextMargins::right},
                                                {"margintop", &TextMargins::top},
                                                {"marginbottom", &TextMargins::bottom}}) {
                        frame->setter(name, [&shape, member](const Value& value) {
                            shape.margins.*member = points(value);
                        });
                    }
                    return object(frame);
                });
            return object(range);
        });
        node->getter("font", [self](const Arguments&) {
            // As with ShapeRange, the font is chosen when the node is made and does not follow
            // later selections.
            Font& font = self->font();
            auto format = std::make_shared<Node>("Font");
            format->setter("bold", [&font](const Value& v) { font.bold = truth(v); })
                .setter("italic", [&font](const Value& v) { font.italic = truth(v); })
                .setter("underline", [&font](const Value& v) { font.underline = truth(v); })
                .setter("name", [&font](const Value& v) { font.name = v.text(); })
                .setter("size", [&font](const Value& v) { font.size = points(v); })
                .setter("color", [&font](const Value& v) { font.color = whole(v); })
                .setter("scaling", [&font](const Value& v) {
                    const long percent = whole(v);
                    // Refused, not brought into range, and checked before the assignment, so the
                    // font keeps its former scaling.
                    if (percent < 1 || percent > 600)
                        refuse_member("Font", "Scaling", "the letters are from 1 to 600 percent as wide");
                    font.scaling = static_cast<int>(percent);
                });
            return object(format);
        });
        node->getter("paragraphformat", [self](const Arguments&) {
            ParagraphFormat& paragraph = self->paragraph();
            auto format = std::make_shared<Node>("ParagraphFormat");
            // Each setter changes its own field alone: the rule for the line spacing and its
            // amount are kept apart, so a script may set them in either order.
            format
                ->setter("alignment",
                         [&paragraph](const Value& v) { paragraph.alignment = static_cast<int>(whole(v)); })
                .setter("linespacingrule",
                        [&paragraph](const Value& v) {
                            paragraph.line_spacing_rule = static_cast<int>(whole(v));
                        })
                .setter("linespacing", [&paragraph](const Value& v) { paragraph.line_spacing = points(v); })
                .setter("leftindent", [&paragraph](const Value& v) { paragraph.left_indent = points(v); })
                .setter("rightindent", [&paragraph](const Value& v) { paragraph.right_indent = points(v); });
            return object(format);
        });
        node->getter("typetext", [self](const Arguments& arguments) {
            expect(arguments, 1, 1, "TypeText");
            Text& place = self->typing_place();
            // Text is added at the end; there is no cursor within a text box or cell.
            place += arguments[0].value.text();
            return nothing();
        });
        node->getter("typebackspace", [self](const Arguments&) {
            // Acts on the same place as TypeText, so it is refused where typing is. In an empty
            // place it does nothing.
            erase_last_character(self->typing_place());
            return nothing();
        });
        node->getter("range", [self](const Arguments&) {
            // Called for its check alone: without an open document it refuses. The Range has no
            // members; it serves as the object that Tables.Add demands as its first argument.
            self->document();
            return object(std::make_shared<Node>("Range"));
        });
        // Both names share one function that differs only in sign, so moving right by -2 is the
        // same as moving left by 2.
        for (auto [name, direction] : {std::pair{"moveright", 1L}, {"moveleft", -1L}}) {
            node->getter(name, [self, direction](const Arguments& arguments) {
                expect(arguments, 1, 3, "Move");
                if (whole(arguments[0].value) != by_cell)
                    refuse_member("Selection", "Move", "only cells are moved by here");
                // The count is 1 where it is missing or null. A third argument is allowed but not
                // read.
                const long count =
                    arguments.size() > 1 && !arguments[1].value.is_null() ? whole(arguments[1].value) : 1;
                self->move_by_cells(direction * count);
                return nothing();
            });
        }
        return node;
    }

    // Shared with the other connections to the same application, and keeps alive the documents
    // that active_, added_ and the selection point into.
    std::shared_ptr<Application> model_;
    Document* active_ = nullptr;
    /// The documents that this connection added, which it may show after the disk refused them.
    std::vector<const Document*> added_;
    Selection selection_;
    Font loose_font_;
    ParagraphFormat loose_paragraph_;
};

// Holding the applications here is what keeps them running when no connection is left. They stand
// in the order of their start, so the last one is the one that attaching finds.
std::vector<std::shared_ptr<Application>>& made_applications() {
    static std::vector<std::shared_ptr<Application>> made;
    return made;
}

/// A new connection starts an application, hidden until it is made visible; one that attaches gets the
/// application that was started last. An application runs on after its connections let go, as the user's
/// word processor does, until the process ends.
const bool served = [] {
    // The nodes hold the connection; it lives as long as a step of a statement does.
    const auto connection = [](const std::shared_ptr<Application>& model) -> std::shared_ptr<AutomationNode> {
        // The connection must be made by make_shared, as root calls shared_from_this. The pointer
        // made here is gone after this line; the functions in the root node hold the connection
        // from then on.
        return std::make_shared<WordApplication>(model)->root();
    };
    // Runs while the program's static objects are set up, so nothing has to call it. The constant
    // exists only to have an initializer that does this.
    add_automation_server(
        "word.application",
        {.start =
             [=] { return connection(made_applications().emplace_back(std::make_shared<Application>())); },
         .attach = [=]() -> std::shared_ptr<AutomationNode> {
             // A null pointer tells the caller that there is no application to attach to; none is
             // started in its place.
             if (made_applications().empty()) return nullptr;
             return connection(made_applications().back());
         }});
    return true;
}();

}  // namespace

// Gives the shapes in the order in which they were added. The pointers lead into this document and
// must not be used after it is gone.
std::vector<const Shape*> Document::shapes_on(int page) const {
    std::vector<const Shape*> found;
    for (const Shape& shape : shapes) {
        if (shape.page == page) found.push_back(&shape);
    }
    return found;
}

const std::vector<std::shared_ptr<Application>>& applications() {
    return made_applications();
}

// Attaching finds nothing after this until an application is started. Connections that are still
// open hold their model themselves and go on working. The count for file names is not reset, so
// later documents get new numbers.
void forget_applications() {
    made_applications().clear();
}

}  // namespace rt::word
