// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screens/hit_list.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include "screens/pane_marks.h"
#include "screens/utf16_view.h"
#include "search/snippet.h"

namespace kestrava::screens {

namespace {

// Units of a line shown around a match.
constexpr std::size_t kSnippetWidth = 100;
// Snippets are drawn at a fixed pixel size, whatever the size of the pane's font.
constexpr int kSnippetPixels = 16;
constexpr int kPadding = 4;

// The pane's own face is kept, but it is resized to kSnippetPixels and never drawn bold.
QFont snippetFont(const QModelIndex& index) {
    QFont f = index.data(HitListModel::FontRole).value<QFont>();
    f.setPixelSize(kSnippetPixels);
    f.setBold(false);
    return f;
}

QFont captionFont(const QStyleOptionViewItem& option) {
    QFont f = option.font;
    // A font set in pixels reports no point size, and then 8 points is used; otherwise the caption
    // is nine tenths of the view's font.
    f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * 0.9 : 8);
    return f;
}

// One line of right-to-left text in `box`, aligned right, cut at its left edge.
void drawLine(QPainter* painter, const QRect& box, const QString& text, const QFont& font, const QColor& colour,
              const QList<QTextLayout::FormatRange>& formats = {}) {
    QTextLayout layout(text, font);
    // AlignAbsolute keeps the text at the right edge instead of letting the alignment follow the
    // layout direction.
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    // The text is laid out as a single unwrapped line as wide as the box; anything longer runs
    // past the left edge and is clipped there.
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(box.width());
    layout.endLayout();
    // Saving and restoring keeps the clip and pen from affecting the view's later painting.
    painter->save();
    painter->setClipRect(box);
    painter->setPen(colour);
    // The line is centred vertically in the box.
    layout.draw(painter, QPointF(box.left(), box.top() + (box.height() - line.height()) / 2));
    painter->restore();
}

}  // namespace

HitListModel::HitListModel(QObject* parent) : QAbstractListModel(parent) {}

// The model keeps only the pointer to the texts, not a copy, so that vector must stay alive while
// these hits are shown. The reset makes views drop and re-read every row.
void HitListModel::setHits(const std::vector<PaneText>* texts, std::vector<search::TextHit> hits) {
    beginResetModel();
    texts_ = texts;
    hits_ = std::move(hits);
    endResetModel();
}

// The list is flat: only the invisible root has rows.
int HitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

QVariant HitListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end, and any role asked before texts are set, give an empty value.
    if (!index.isValid() || index.row() >= rowCount() || !texts_) return {};
    const search::TextHit& h = hit(index.row());
    // A hit's `text` indexes the pane texts, and its begin and end are UTF-16 offsets into that
    // text.
    const PaneText& t = (*texts_)[h.text];
    // The snippet is cut on demand for each role that needs it, so the two mark roles each cut it
    // again.
    auto snippet = [&] { return search::lineSnippet(utf16View(t.text), h.begin, h.end, kSnippetWidth); };
    switch (role) {
        case ChapterRole: return t.chapter;
        case PaneRole: return t.pane;
        case FontRole: return t.font;
        case SnippetRole: {
            const search::Snippet s = snippet();
            return QString::fromUtf16(s.text.data(), static_cast<qsizetype>(s.text.size()));
        }
        case MarkBeginRole: return static_cast<int>(snippet().markBegin);
        case MarkEndRole: return static_cast<int>(snippet().markEnd);
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
        // The display, accessible and tooltip texts are the same string, so a screen reader hears
        // the chapter and pane before the snippet.
        case Qt::ToolTipRole: {
            const search::Snippet s = snippet();
            // The chapter, the pane and the snippet.
            return QCoreApplication::translate("HitList", "%1, %2: %3")
                .arg(t.chapter, t.pane, QString::fromUtf16(s.text.data(), static_cast<qsizetype>(s.text.size())));
        }
        default: return {};
    }
}

void HitDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // Clearing the text makes the style draw only the background, selection and focus; both lines
    // are drawn by hand below.
    opt.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);  // background, selection, focus

    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    const QColor text = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    // The caption is subdued in the placeholder colour, except on a selected row, where it takes
    // the highlighted text colour so it stays readable.
    const QColor quiet = selected ? text : option.palette.color(group, QPalette::PlaceholderText);

    const QFont small = captionFont(option);
    const QFont body = snippetFont(index);
    // The inner box leaves 8 pixels at each side and 4 at the top and bottom. The caption takes
    // its font's line height at the top, and the snippet gets the rest.
    const QRect inner = option.rect.adjusted(kPadding * 2, kPadding, -kPadding * 2, -kPadding);
    const int captionHeight = QFontMetrics(small).height();
    const QRect top(inner.left(), inner.top(), inner.width(), captionHeight);
    const QRect bottom(inner.left(), top.bottom() + 1, inner.width(), inner.bottom() - top.bottom());

    drawLine(painter, top,
             index.data(HitListModel::ChapterRole).toString() + QStringLiteral(" \u2022 ") +
                 index.data(HitListModel::PaneRole).toString(),
             small, quiet);
    const int markBegin = index.data(HitListModel::MarkBeginRole).toInt();
    const int markEnd = index.data(HitListModel::MarkEndRole).toInt();
    QTextLayout::FormatRange mark;
    mark.start = markBegin;
    // The mark range is in UTF-16 units of the snippet, as the model returns it.
    mark.length = markEnd - markBegin;
    mark.format.setBackground(currentMatchMark());
    // The marked text keeps the active normal text colour against the match background, even on a
    // selected row.
    mark.format.setForeground(option.palette.color(QPalette::Active, QPalette::Text));
    drawLine(painter, bottom, index.data(HitListModel::SnippetRole).toString(), body, text, {mark});
}

QSize HitDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The height is both line heights, plus the padding above and below, plus 2 pixels. With a
    // 14-pixel caption line and a 20-pixel snippet line, that is 14 + 20 + 8 + 2 = 44.
    const int height = QFontMetrics(captionFont(option)).height() + QFontMetrics(snippetFont(index)).height() +
                       kPadding * 2 + 2;
    // When the view gives no width, 400 is used.
    return {option.rect.width() > 0 ? option.rect.width() : 400, height};
}

}  // namespace kestrava::screens
