/*
 * Shows one of several pages under a strip of tabs. TabWidget pairs its pages with the bar's tabs
 * by index, and the bar's current index decides which page is visible; PagePeer places a page
 * within the tab control and turns its visibility into that of its tab. Qt counts tabs from 0,
 * while Tab's interface counts from 1.
 */
#include <QPainter>
#include <QTabBar>

#include "host_interface/windows/controls.h"
#include "platform/widgets/flat_style.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

/// In layout units, from the tab control's edges to its pages'.
constexpr int bar_height = 108;
constexpr Size page_margin{5, 4};

class TabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

private:
    QSize tabSizeHint(int tab) const override {
        // One pixel short of where the pages begin, as in fit_bar(), which leaves a row for the
        // panel's top edge.
        return {QTabBar::tabSizeHint(tab).width(), units_to_pixels(bar_height, Axis::y) - 1};
    }
};

class TabWidget : public QWidget {
public:
    TabWidget() {
        bar.setDrawBase(false);
        bar.setExpanding(false);
        setFocusProxy(&bar);
        connect(&bar, &QTabBar::currentChanged, this, [this] { show_current_page(); });
    }

    void add_page(QWidget& page, const QString& text) {
        // Before addTab(), which for the first tab emits currentChanged at once. Later tabs emit
        // nothing, so the call at the end hides their pages.
        pages_.push_back(&page);
        bar.addTab(text);
        fit_bar();
        show_current_page();
    }

    QString page_text(const QWidget& page) const {
        for (int i = 0; i < pages_.size(); ++i) {
            if (pages_[i] == &page) return bar.tabText(i);
        }
        return {};
    }

    void set_page_visible(QWidget& page, bool visible) {
        // A hidden tab keeps its index, so the pages still match. If it was the current one, the
        // bar picks another and the pages follow.
        if (pages_.contains(&page)) bar.setTabVisible(static_cast<int>(pages_.indexOf(&page)), visible);
    }

    // A member as well as a child: it is destroyed before the QWidget base, which then no longer
    // finds it to delete.
    TabBar bar{this};

private:
    void show_current_page() {
        for (int i = 0; i < pages_.size(); ++i) {
            // A destroyed page leaves a null entry, which keeps the later indexes in step.
            if (pages_[i]) pages_[i]->setVisible(i == bar.currentIndex());
        }
    }

    void fit_bar() { bar.setGeometry(0, 0, width(), units_to_pixels(bar_height, Axis::y) - 1); }
    void resizeEvent(QResizeEvent*) override { fit_bar(); }

    void paintEvent(QPaintEvent*) override {
        QPainter painter{this};
        draw_panel(painter, rect().adjusted(0, bar.height(), 0, 0), theme::field, theme::rule, 0);
    }

    QList<QPointer<QWidget>> pages_;
};

class PagePeer : public Peer {
public:
    PagePeer() : Peer(new QWidget, {.tab_order = 10}) {}

    Rect bounds() const override {
        // An inner size of 500 by 900 gives a page at 5, 108 that measures 490 by 788.
        const Size tab = container()->inner_size();
        return {page_margin.width, bar_height, tab.width - 2 * page_margin.width,
                tab.height - bar_height - page_margin.height};
    }

    void set_visible(bool visible) override {
        placement_.visible = visible;
        // The page's widget is not shown directly, or it could cover the current page.
        static_cast<TabWidget&>(container()->widget()).set_page_visible(widget(), visible);
    }
};

}  // namespace

Tab::Tab(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<TabWidget>(options)) {
    auto& tab = widget_of<TabWidget>(*this);
    tab.lower();
    tab.bar.setFont(font_of(options.caption_face, options.caption_font_size, options.caption_bold));
    // `earlier` counts from 1, with 0 for none: the first page makes it 1 silently, and going to
    // the third then raises (1, 3). TabWidget connected first, so the pages have already switched
    // when the script runs.
    QObject::connect(&tab.bar, &QTabBar::currentChanged, [this, earlier = 0](int now) mutable {
        const int before = std::exchange(earlier, now + 1);
        // The first page that is added comes to the front by itself.
        if (before > 0 && now >= 0) run_event(*this, [&] { selectionchanged(before, now + 1); });
    });
}

void Tab::select_tab(int page) {
    widget_of<TabWidget>(*this).bar.setCurrentIndex(page - 1);
}

int Tab::selected_tab() const {
    // 0 when no tab is current, as Qt's index is then -1.
    return widget_of<TabWidget>(*this).bar.currentIndex() + 1;
}

TabPage::TabPage(Tab& tab, std::string_view name, const Text& text)
    : Control(tab, name, std::make_unique<PagePeer>()) {
    widget_of<TabWidget>(tab).add_page(widget_of(*this), to_qt(text));
}

Text TabPage::text() const {
    const auto* tab = dynamic_cast<const Tab*>(&parent());
    return tab ? from_qt(widget_of<TabWidget>(*tab).page_text(widget_of(*this))) : Text{};
}

}  // namespace rt
