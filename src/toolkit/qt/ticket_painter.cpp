/*
 * Lays out a ticket on a paged device: title, date and fields first, then the bar chart if there
 * are bars, then each table with its total and error notes. SetUpTicketPage() must come before the
 * painter starts, since TicketPainter reads the page's size once, when it is made. From then on
 * all drawing is in points and moves down the page through one shared position, `y_`. Before a
 * block is drawn, room() checks that position and may start a new page, which sets it back to the
 * top.
 */
#include "toolkit/qt/ticket_painter.h"

#include "toolkit/qt/qstring.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace toolkit::qt {

using kerfwise::tally::TicketPage;
using kerfwise::tally::TicketTable;

namespace {

// Sizes in points.
constexpr double kMargin = 36;
constexpr int kTitleSize = 18, kHeadingSize = 11, kTextSize = 8, kSmallSize = 7;
constexpr double kRowGap = 3, kCellPadding = 4;
constexpr double kChartHeight = 150;
const QColor kInk(0, 0, 0), kRule(120, 120, 120), kShade(230, 230, 230), kBar(70, 110, 150);

// The size is set in pixels because the painter is scaled so that one pixel is one point. A size
// in points would be converted by the device's resolution and then scaled again, and the font
// metrics would no longer agree with what is drawn.
QFont Font(int pixels, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Draws a ticket's pages in points, breaking to a new page where the next line would not fit.
class TicketPainter {
public:
    TicketPainter(QPagedPaintDevice& device, QPainter& painter)
        : device_(device), painter_(painter) {
        // A point is 1/72 inch, so a device of 1200 dots per inch gets a scale of 16.67.
        const double scale = device.logicalDpiX() / 72.0;
        painter_.scale(scale, scale);
        // Only the size is used, as the painter's origin already lies at the corner inside the
        // margins. Letter paper on its side, 792 by 612 points with margins of 36, leaves 720 by
        // 540.
        const QRectF page = device.pageLayout().paintRect(QPageLayout::Point);
        width_ = page.width();
        bottom_ = page.height();
    }

    void draw(const TicketPage& page) {
        header(page);
        if (!page.bars.empty()) chart(page);
        for (const TicketTable& table : page.tables)
            this->table(table);
    }

private:
    double lineHeight(const QFont& font) const { return QFontMetricsF(font).height() + kRowGap; }

    // Room for `height` more points on this page, or a new one.
    bool room(double height) {
        // A block that ends exactly at the bottom still fits. The result tells the caller that a
        // page was started, so that a table can repeat its heading there.
        if (y_ + height <= bottom_) return false;
        device_.newPage();
        y_ = 0;
        return true;
    }

    void text(const QRectF& box, const QString& text, const QFont& font, int flags) {
        painter_.setFont(font);
        painter_.setPen(kInk);
        // Text wider than its box is cut with an ellipsis instead of running into its neighbour,
        // so the widths passed in decide what stays readable.
        const QString shown =
            QFontMetricsF(font).elidedText(text, Qt::ElideRight, box.width(), Qt::TextSingleLine);
        painter_.drawText(box, flags | Qt::TextSingleLine, shown);
    }

    void header(const TicketPage& page) {
        const QFont title = Font(kTitleSize, true), plain = Font(kHeadingSize);
        const double titleHeight = lineHeight(title);
        text({0, y_, width_, titleHeight}, toQString(page.title), title,
             Qt::AlignLeft | Qt::AlignVCenter);
        // Shares the title's box, drawn from its right end, so `y_` moves on only after both.
        text({0, y_, width_, titleHeight}, toQString(page.date), plain,
             Qt::AlignRight | Qt::AlignVCenter);
        y_ += titleHeight + 10;
        // The fields side by side, each its caption and what was written over a line to write on.
        const double gap = 18;
        // The gaps lie between the fields only: three fields on 720 points are (720 - 36) / 3 =
        // 228 wide and start at 0, 246 and 492, so the last one ends at the right edge.
        const double each = (width_ - gap * static_cast<double>(page.fields.size() - 1)) /
                            static_cast<double>(page.fields.size());
        const double height = lineHeight(plain);
        double x = 0;
        for (const auto& [caption, value] : page.fields) {
            const QString label = toQString(caption) + QStringLiteral(":");
            const double labelWidth = QFontMetricsF(plain).horizontalAdvance(label) + 6;
            text({x, y_, labelWidth, height}, label, plain, Qt::AlignLeft | Qt::AlignBottom);
            text({x + labelWidth, y_, each - labelWidth, height}, toQString(value), plain,
                 Qt::AlignLeft | Qt::AlignBottom);
            // text() leaves its own pen set, so the pen for the rule is set again for each field.
            painter_.setPen(QPen(kRule, 0.5));
            painter_.drawLine(QPointF(x + labelWidth, y_ + height), QPointF(x + each, y_ + height));
            x += each + gap;
        }
        y_ += height + 18;
    }

    void chart(const TicketPage& page) {
        const QFont heading = Font(kHeadingSize, true), small = Font(kSmallSize);
        const double headingHeight = lineHeight(heading), smallHeight = lineHeight(small);
        room(headingHeight + kChartHeight + 2 * smallHeight);
        text({0, y_, width_, headingHeight}, toQString(page.chartTitle), heading,
             Qt::AlignLeft | Qt::AlignVCenter);
        y_ += headingHeight + 4;
        // Needs at least one bar, because the result of the search is dereferenced; draw() skips
        // the chart when there are none.
        const double most =
            std::max_element(page.bars.begin(), page.bars.end(), [](auto& a, auto& b) {
                return a.value < b.value;
            })->value;
        const double slot = width_ / static_cast<double>(page.bars.size());
        // The small line above the chart's height holds the figure over the tallest bar.
        const double baseline = y_ + smallHeight + kChartHeight;
        for (std::size_t i = 0; i < page.bars.size(); ++i) {
            const auto& bar = page.bars[i];
            const double x = slot * static_cast<double>(i);
            // Scaled to the largest value: with a largest of 200, a bar of 50 is 50 / 200 * 150 =
            // 37.5 points high. Negative values are drawn flat, and when no value is above zero
            // the division is skipped.
            const double height = most > 0 ? std::max(0.0, bar.value / most * kChartHeight) : 0;
            // The bar takes the middle 70% of its slot: in a slot of 120 points it is 84 wide,
            // with 18 free on either side.
            painter_.fillRect(QRectF(x + slot * 0.15, baseline - height, slot * 0.7, height), kBar);
            text({x, baseline - height - smallHeight, slot, smallHeight}, toQString(bar.boardFeet),
                 small, Qt::AlignHCenter | Qt::AlignBottom);
            text({x, baseline + 2, slot, smallHeight}, toQString(bar.label), small,
                 Qt::AlignHCenter | Qt::AlignTop);
        }
        painter_.setPen(QPen(kInk, 0.75));
        painter_.drawLine(QPointF(0, baseline), QPointF(width_, baseline));
        y_ = baseline + smallHeight + 18;
    }

    // The first columns, the tag and the species, are names; the others figures.
    static bool isName(std::size_t column) { return column < 2; }

    // Each column as wide as its widest text. Where the page is too narrow, the captions give
    // way first, then the names, so that no figure is cut; only where the figures alone overrun
    // the page are all columns narrowed alike.
    std::vector<double> columnWidths(const TicketTable& table) const {
        const QFontMetricsF plain(Font(kTextSize)), bold(Font(kTextSize, true));
        // `figures` holds the widest cell of each column, names included, without its caption;
        // `widths` takes the caption in too. The difference between them is what the captions can
        // give up.
        std::vector<double> figures(table.columns.size(), 0), widths;
        const auto widen = [&](const std::vector<std::string>& row, const QFontMetricsF& metrics) {
            // Cells beyond the last column are ignored, and a short row leaves the remaining
            // columns as they are.
            for (std::size_t c = 0; c < row.size() && c < figures.size(); ++c)
                figures[c] = std::max(figures[c], metrics.horizontalAdvance(toQString(row[c])) +
                                                      2 * kCellPadding);
        };
        for (const auto& row : table.rows)
            widen(row, plain);
        // The total's label may run into the empty cells after it.
        std::vector<std::string> total = table.total;
        // Cleared in a copy, so that a long label does not widen the first column; the label
        // itself is still drawn by row().
        if (!total.empty()) total.front().clear();
        widen(total, bold);
        double sum = 0, figuresSum = 0;
        for (std::size_t c = 0; c < figures.size(); ++c) {
            widths.push_back(
                std::max(figures[c],
                         bold.horizontalAdvance(toQString(table.columns[c])) + 2 * kCellPadding));
            sum += widths.back();
            figuresSum += figures[c];
        }
        if (sum <= width_) return widths;
        if (figuresSum < width_) {
            // Shares what is left after the cells among the captions' extra widths. With 720
            // points, cells of 600 and a sum of 800, 120 / 200 = 0.6 is kept: a column of 50 that
            // its caption widened to 70 becomes 62. The divisor is above zero, because here `sum`
            // is over the page's width and `figuresSum` under it.
            const double captionsKept = (width_ - figuresSum) / (sum - figuresSum);
            for (std::size_t c = 0; c < widths.size(); ++c)
                widths[c] = figures[c] + (widths[c] - figures[c]) * captionsKept;
            return widths;
        }
        // Then the names, a long tag say: a figure is cut only where the figures alone overrun
        // the page.
        double names = 0;
        for (std::size_t c = 0; c < figures.size() && isName(c); ++c)
            names += figures[c];
        const double numbers = figuresSum - names;
        if (numbers < width_) {
            // With numbers of 600 and names of 150 and 50 on 720 points, 120 / 200 = 0.6 is kept,
            // so the names get 90 and 30. `names` cannot be zero here: all cells together fill the
            // page or more, while the numbers alone do not.
            const double namesKept = (width_ - numbers) / names;
            for (std::size_t c = 0; c < widths.size(); ++c)
                widths[c] = isName(c) ? figures[c] * namesKept : figures[c];
            return widths;
        }
        // Cells of 900 points on a page of 720 are all scaled by 0.8, so a column of 50 becomes 40
        // and text() shortens what no longer fits.
        for (std::size_t c = 0; c < widths.size(); ++c)
            widths[c] = figures[c] * width_ / figuresSum;
        return widths;
    }

    // Draws one line of cells at `y_` and moves below it. It does not check for room, so the
    // caller must do that first.
    void row(const std::vector<std::string>& cells, const std::vector<double>& widths,
             const QFont& font, bool firstSpans = false) {
        const double height = lineHeight(font);
        double x = 0;
        for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
            double width = widths[c];
            // The total's label spans the empty cells after it.
            if (firstSpans && c == 0)
                for (std::size_t next = 1; next < cells.size() && cells[next].empty(); ++next)
                    width += widths[next];
            // Names read from the left, numbers from the right.
            const int align = isName(c) ? Qt::AlignLeft : Qt::AlignRight;
            text({x + kCellPadding, y_, width - 2 * kCellPadding, height}, toQString(cells[c]),
                 font, align | Qt::AlignVCenter);
            // Moves on by the column's own width, not the widened one, so that the cells after a
            // spanning label stay under their captions.
            x += widths[c];
        }
        y_ += height;
    }

    void tableHeading(const TicketTable& table, const std::vector<double>& widths, bool again) {
        const QFont heading = Font(kHeadingSize, true), bold = Font(kTextSize, true);
        const double headingHeight = lineHeight(heading);
        text({0, y_, width_, headingHeight}, toQString(again ? table.continuedTitle : table.title),
             heading, Qt::AlignLeft | Qt::AlignVCenter);
        y_ += headingHeight;
        // The shade is filled before the captions are drawn, as it would otherwise cover them.
        // row() then moves `y_` past them.
        painter_.fillRect(QRectF(0, y_, width_, lineHeight(bold)), kShade);
        row(table.columns, widths, bold);
    }

    void table(const TicketTable& table) {
        const QFont plain = Font(kTextSize), bold = Font(kTextSize, true);
        const QFont heading = Font(kHeadingSize, true);
        const std::vector<double> widths = columnWidths(table);
        const double rowHeight = lineHeight(plain);
        // Asks for the title, the captions and two rows together, so that a heading is not left
        // alone at the foot of a page.
        room(lineHeight(heading) + lineHeight(bold) + 2 * rowHeight);
        tableHeading(table, widths, false);
        for (const auto& cells : table.rows) {
            // The extra bold line keeps space for the total below the last row. If both lines took
            // 12 points, a row at 520 on a page of 540 would go to a new page, since 520 + 24 is
            // over 540.
            if (room(rowHeight + lineHeight(bold))) tableHeading(table, widths, true);
            row(cells, widths, plain);
        }
        // The total needs 2 points more than the rows kept free, for the line above it, so a break
        // can still come here; the captions are then repeated over it.
        if (room(lineHeight(bold) + 2)) tableHeading(table, widths, true);
        painter_.setPen(QPen(kInk, 0.75));
        painter_.drawLine(QPointF(0, y_ + 1), QPointF(width_, y_ + 1));
        y_ += 2;
        row(table.total, widths, bold, true);
        const QFont note = Font(kTextSize);
        for (const std::string& error : table.errors) {
            // The notes run across the whole page and belong to no column, so a break here does
            // not repeat the table's heading.
            room(lineHeight(note));
            text({0, y_, width_, lineHeight(note)}, toQString(error), note,
                 Qt::AlignLeft | Qt::AlignVCenter);
            y_ += lineHeight(note);
        }
        if (!table.totalError.empty()) {
            room(lineHeight(note));
            text({0, y_, width_, lineHeight(note)}, toQString(table.totalError), note,
                 Qt::AlignLeft | Qt::AlignVCenter);
            y_ += lineHeight(note);
        }
        y_ += 18;
    }

    QPagedPaintDevice& device_;
    QPainter& painter_;
    // All in points: the usable width and height of a page, and the top of the space still free on
    // the current one.
    double width_ = 0, bottom_ = 0, y_ = 0;
};

} // namespace

// Call it before the painter begins on the device, as writeTicketPdf() does, so that the first
// page has this layout too.
void SetUpTicketPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                     QMarginsF(kMargin, kMargin, kMargin, kMargin),
                                     QPageLayout::Point));
}

// The painter must already be active on `device`. Its scale is not restored afterwards and drawing
// starts at the top of the current page, so a second call with the same painter would scale again
// and draw over that page.
void DrawTicket(QPagedPaintDevice& device, QPainter& painter, const TicketPage& page) {
    TicketPainter(device, painter).draw(page);
}

} // namespace toolkit::qt
