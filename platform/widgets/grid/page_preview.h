#pragma once

#include <QAbstractScrollArea>

namespace rt {

class GridView;

/// A grid's printed pages, one below the other and as large as the width allows. It covers the grid's view.
class PagePreview : public QAbstractScrollArea {
public:
    explicit PagePreview(GridView& view);

    /// To be called when the pages may have changed.
    void follow();
    void show_page(int number);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    qreal zoom() const;
    QSize paper() const;
    /// From one page's top to the next one's.
    int pitch() const;
    void draw_sheet(QPainter& painter, int number) const;

    GridView& view_;
};

}  // namespace rt
