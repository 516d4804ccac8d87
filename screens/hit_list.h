// SPDX-FileCopyrightText: 2026 The Kestrava developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The list of matches in the book's find dialog: a model over the matches
// and the delegate that draws each as two lines, the chapter's caption with
// the pane above, the line of the match below with the match marked.

#include <vector>

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include "screens/book_texts.h"
#include "search/text_index.h"

namespace kestrava::screens {

class HitListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { ChapterRole = Qt::UserRole + 1, PaneRole, SnippetRole, MarkBeginRole, MarkEndRole, FontRole };

    explicit HitListModel(QObject* parent);

    // `texts` outlives the model's use of it; hits index into it.
    void setHits(const std::vector<PaneText>* texts, std::vector<search::TextHit> hits);
    const search::TextHit& hit(int row) const { return hits_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    const std::vector<PaneText>* texts_ = nullptr;
    std::vector<search::TextHit> hits_;
};

class HitDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kestrava::screens
