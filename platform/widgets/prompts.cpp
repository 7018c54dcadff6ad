// Message boxes, menus and the file dialog.

#include "platform/widgets/prompts.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <map>

#include "platform/objects/message_presenter.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/desktop.h"
#include "platform/widgets/message_dialog.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/pictures.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

QIcon icon_of(Icon icon) {
    switch (icon) {
        case Icon::stop: return picture_icon("x-circle-fill", QColor{0xd1, 0x3b, 0x3b});
        case Icon::exclamation: return picture_icon("exclamation-triangle-fill", QColor{0xe0, 0x94, 0x1b});
        case Icon::question: return picture_icon("question-circle-fill");
        case Icon::information: break;
    }
    return picture_icon("info-circle-fill");
}

struct BoxButton {
    Answer answer;
    const char* caption;
    QMessageBox::ButtonRole role;
};

/// The last one is also what Esc and the close box answer.
std::vector<BoxButton> buttons_of(Buttons buttons) {
    if (buttons == Buttons::ok) return {{Answer::ok, "确定", QMessageBox::AcceptRole}};
    std::vector<BoxButton> answers{{Answer::yes, "是(&Y)", QMessageBox::YesRole},
                                   {Answer::no, "否(&N)", QMessageBox::NoRole}};
    if (buttons == Buttons::yes_no_cancel)
        answers.push_back({Answer::cancel, "取消", QMessageBox::RejectRole});
    return answers;
}

Answer show_message_box(const MessageBox& message) {
    const OpenPrompt prompt;
    std::vector<MessageDialog::Button> buttons;
    for (const auto& [answer, caption, role] : buttons_of(message.buttons))
        buttons.push_back({answer, caption});
    MessageDialog box{front_window(), message, icon_of(message.icon), std::move(buttons)};
    box.exec();
    return box.answer();
}

QAction* add_entry(QMenu& menu, const MenuItem& item) {
    if (item.text.is_empty()) return menu.addSeparator();
    QAction* entry = menu.addAction(picture_icon(item.picture), to_qt(item.text));
    entry->setEnabled(item.enabled);
    return entry;
}

const MenuItem* choose_from_menu(const std::vector<MenuItem>& items) {
    const OpenPrompt prompt;
    QMenu menu{front_window()};
    for (const MenuItem& item : items) add_entry(menu, item);
    const auto chosen = menu.actions().indexOf(menu.exec(QCursor::pos()));
    return chosen < 0 ? nullptr : &items[chosen];
}

/// A save dialog whose file always has the dialog's ending: a name typed with another one, such as
/// "lines.docx" where workbooks are saved, gets it added ("lines.docx.xls"), so that the file is what its
/// name says. That happens before the toolkit asks about replacing a file, so the question names the file
/// that will be written.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const QString typed = selectedFiles().value(0);
        const QString ending = '.' + defaultSuffix();
        if (!typed.isEmpty() && ending.size() > 1 && !QFileInfo{typed}.isDir() &&
            !typed.endsWith(ending, Qt::CaseInsensitive)) {
            // The dialog leaves its name box alone while the operator is typing in it.
            QWidget* typing = focusWidget();
            if (typing) typing->clearFocus();
            selectFile(typed + ending);
            if (typing) typing->setFocus();
        }
        QFileDialog::accept();
    }
};

/// The files of a folder as the desk's own lists show them: their sizes and days in Chinese, as the toolkit
/// shows them only in the language of the machine.
class FilesInChinese : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole) return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        switch (index.column()) {
            case size_column:
                if (files->isDir(file)) return QString{};
                return QLocale{}.formattedDataSize(files->size(file), 1, QLocale::DataSizeTraditionalFormat);
            case kind_column:
                if (files->isDir(file)) return QStringLiteral("文件夹");
                break;
            case day_column: return files->lastModified(file).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
            default: break;
        }
        return QIdentityProxyModel::data(index, role);
    }

    /// Columns as wide as their longest texts usually are; measuring every file would be slow in a full
    /// folder.
    static void make_room(QTreeView& list) {
        const QFontMetrics measure{list.font()};
        const auto width = [&](const char* text) { return measure.horizontalAdvance(QString{text}) + 20; };
        QHeaderView& header = *list.header();
        header.setSectionResizeMode(0, QHeaderView::Stretch);
        header.resizeSection(size_column, width("1023.9 KB"));
        header.resizeSection(kind_column, width("Excel 电子表格"));
        header.resizeSection(day_column, width("0000-00-00 00:00"));
    }

private:
    static constexpr int size_column = 1;
    static constexpr int kind_column = 2;
    static constexpr int day_column = 3;
};

/// The dialog that asks for what `request` describes.
std::unique_ptr<SaveDialog> save_dialog(const SaveFileDialog& request, QWidget* parent) {
    const QDir documents{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
    const QDir folder = documents.exists() ? documents : QDir::home();
    // The pattern matches an ending in either case.
    const QString ending = to_qt(request.extension).toUpper();
    auto dialog = std::make_unique<SaveDialog>(parent, to_qt(request.title),
                                               folder.filePath(to_qt(request.suggestion.string())),
                                               to_qt(request.kind) + QStringLiteral(" (*.") + ending + u')');
    // The desktop's own dialog would speak the desktop's language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setProxyModel(new FilesInChinese{dialog.get()});
    if (auto* list = dialog->findChild<QTreeView*>()) FilesInChinese::make_room(*list);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(to_qt(request.extension));
    if (!request.confirm_replace) dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

std::optional<std::filesystem::path> choose_file(const SaveFileDialog& request) {
    const OpenPrompt prompt;
    const auto dialog = save_dialog(request, front_window());
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->selectedFiles().value(0).toStdString();
}

}  // namespace

void save_png(const MessageBox& message, const std::filesystem::path& file) {
    std::vector<MessageDialog::Button> buttons;
    for (const auto& [answer, caption, role] : buttons_of(message.buttons))
        buttons.push_back({answer, caption});
    MessageDialog box{nullptr, message, icon_of(message.icon), std::move(buttons)};
    box.adjustSize();
    save_png(box, file);
}

void save_png(const SaveFileDialog& request, const std::filesystem::path& file) {
    const auto dialog = save_dialog(request, nullptr);
    // The folder is read on a thread of the toolkit's; a picture is worth a short wait for it.
    QEventLoop listing;
    for (auto* files : dialog->findChildren<QFileSystemModel*>())
        QObject::connect(files, &QFileSystemModel::directoryLoaded, &listing, &QEventLoop::quit);
    QTimer::singleShot(std::chrono::seconds{5}, &listing, &QEventLoop::quit);
    dialog->show();
    listing.exec();
    QApplication::processEvents();
    save_png(*dialog, file);
}

Prompts& prompts() {
    static Prompts current;
    return current;
}

void present_messages() {
    // Beeps in a row sound as one.
    set_message_presenter({show_message_box, [](int) { QApplication::beep(); }});
}

void fill_menu(QMenu& menu, const std::vector<MenuItem>& items) {
    // An entry's own action may be what replaces it.
    for (QAction* old : menu.actions()) {
        menu.removeAction(old);
        old->deleteLater();
    }
    for (const MenuItem& item : items) {
        QAction* entry = add_entry(menu, item);
        if (item.action)
            QObject::connect(entry, &QAction::triggered, [action = item.action] { run_guarded(action); });
    }
}

void pop_up_menu(const std::vector<MenuItem>& items) {
    const MenuItem* chosen =
        prompts().choose_from_menu ? prompts().choose_from_menu(items) : choose_from_menu(items);
    if (chosen && chosen->action) chosen->action();
}

std::filesystem::path file_name_for(const Text& title, const std::string& extension) {
    std::string name = trim(title).str();
    if (name.empty()) return {};
    std::erase(name, '"');  // the dialog would take it for the start of a list of names
    std::ranges::replace(name, '/', '-');
    std::ranges::replace(name, '\\', '-');
    return name + '.' + extension;
}

std::optional<std::filesystem::path> show(const SaveFileDialog& dialog) {
    return prompts().choose_file ? prompts().choose_file(dialog) : choose_file(dialog);
}

}  // namespace rt
