/*
 * Builds and lays out the main window's navigation bar: a column of group buttons made from the
 * navigation table, with up to seven icon sub-buttons and caption labels under the open group.
 * Opening a group through clickGroup records it, moves the group buttons to the tops given by
 * groupTops, then fills the sub-buttons from that group's table row. A resize repeats both steps,
 * because the groups below the open one are placed from the bar's bottom. Layout is worked out in
 * twips and turned into pixels with twips() only when a widget is placed.
 */
#include "shell/mainwindow/NavigationBar.h"

#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "platform/ui/Form.h"
#include "shell/mainwindow/NavigationTable.h"

namespace {

// Design sizes, in twips.
constexpr int kGroupLeft = 0;
constexpr int kGroupWidth = 2235;
constexpr int kGroupHeight = 315;
constexpr int kSubLeft = 720;
constexpr int kSubWidth = 735;
constexpr int kSubHeight = 600;
// The distance from one sub-button's top to the next: 600 for the button, 255 for its label below
// it, and 45 to spare.
constexpr int kSubStep = 900;
constexpr int kLabelLeft = 60;
constexpr int kLabelWidth = 2055;
constexpr int kLabelHeight = 255;

// Built once on first use; the hotspot sits at (10, 2) of the 32-pixel image.
QCursor pointerCursor() {
    static const QCursor cursor(QIcon(QStringLiteral(":/resources/cursors/101.svg")).pixmap(32, 32),
                                10, 2);
    return cursor;
}

}  // namespace

// Groups up to and including the open one stack down from 0, and the rest count back from the
// bottom less 60. Example with 5 groups of height 315, a bar of 8295 and group 1 open: 0, 315,
// 7290, 7605, 7920, so the last group ends at 8235, 60 above the bottom. An openGroup at or past
// the last index stacks every group from the top.
QList<int> groupTops(int openGroup, int groupCount, int groupHeight, int barHeight) {
    QList<int> tops;
    for (int j = 0; j < groupCount; ++j) {
        if (j <= openGroup)
            tops << j * groupHeight;
        else
            tops << barHeight - 60 - (groupCount - j) * groupHeight;
    }
    return tops;
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picMainMenu"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(p);
    setFixedWidth(twips(2295));
    setMinimumHeight(twips(8295));

    // All seven sub-buttons and labels exist from the start and are hidden; ArrangeSubMenus only
    // moves, fills and shows them. Each button's signal carries its position k, not its group, so
    // the receiver has to add the open group itself.
    for (int k = 0; k < kSubButtons; ++k) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("fltSubMenu_%1").arg(k));
        button->setAutoRaise(true);
        button->setIconSize(QSize(twips(kSubWidth) - 10, twips(kSubHeight) - 8));
        button->setCursor(pointerCursor());
        button->hide();
        connect(button, &QToolButton::clicked, this, [this, k] { Q_EMIT subMenuClicked(k); });
        m_subButtons << button;

        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("lblSubMenus_%1").arg(k));
        QFont small = label->font();
        small.setPointSizeF(8);
        label->setFont(small);
        label->setAlignment(Qt::AlignCenter);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(lp);
        label->hide();
        m_subLabels << label;
    }
}

void NavigationBar::InitGroups() {
    QStringList captions;
    for (const NavigationGroup& g : navigationGroups()) captions << g.caption;
    CreateGroups(captions);
}

// Deletes any earlier group buttons, so a second call replaces them. The new buttons sit at y 0
// until ArrangeGroups moves them.
void NavigationBar::CreateGroups(const QStringList& captions) {
    qDeleteAll(m_groups);
    m_groups.clear();
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions.at(i), this);
        button->setObjectName(QStringLiteral("cmdMainMenu_%1").arg(i));
        button->setFont(bold);
        QPalette p = button->palette();
        p.setColor(QPalette::Button, QColor(0xE0, 0xE0, 0xE0));
        button->setPalette(p);
        button->setGeometry(twips(kGroupLeft), 0, twips(kGroupWidth), twips(kGroupHeight));
        button->show();
        connect(button, &QPushButton::clicked, this, [this, i] { clickGroup(i); });
        m_groups << button;
    }
}

// Setting 4 first makes clickGroup(0) open group 0 even when group 0 was already recorded as open,
// since clickGroup ignores the open group.
void NavigationBar::openFirstGroup() {
    m_openGroup = 4;
    clickGroup(0);
}

void NavigationBar::clickGroup(int group) {
    // Out-of-range groups are ignored, so the call does nothing before InitGroups has made any
    // buttons.
    if (group == m_openGroup || group < 0 || group >= groupCount()) return;
    m_openGroup = group;
    ArrangeGroups(group);
    LoadSubMenus();
}

void NavigationBar::ArrangeGroups(int group) {
    // Computed in twips, as designed; the bar's height is its height on screen.
    const QList<int> tops = groupTops(group, groupCount(), kGroupHeight, twipsOfPixels(height()));
    for (int j = 0; j < groupCount(); ++j)
        m_groups.at(j)->move(m_groups.at(j)->x(), twips(tops.at(j)));
}

void NavigationBar::LoadSubMenus() {
    // Relies on m_openGroup indexing navigationGroups(). The group buttons are made from that same
    // list, so clickGroup's range check also covers this lookup.
    const NavigationGroup& g = navigationGroups().at(m_openGroup);
    m_iconBase = g.iconBase;
    ArrangeSubMenus(g.captions);
    SetSubMenuTips(g.tooltips);
}

void NavigationBar::ArrangeSubMenus(const QStringList& captions) {
    // Sub-button k starts one sub-button height below the open group's top, plus k steps; for k =
    // 2 that is top + twips(600) + 2 × twips(900), with its label directly under it.
    const int top = m_groups.at(m_openGroup)->y();
    for (int k = 0; k < kSubButtons; ++k) {
        QToolButton* button = m_subButtons.at(k);
        QLabel* label = m_subLabels.at(k);
        // Positions beyond the group's captions are hidden; for Results, with two captions,
        // positions 2 to 6 are hidden.
        if (k >= captions.size()) {
            button->hide();
            label->hide();
            continue;
        }
        const int buttonTop = top + twips(kSubHeight) + twips(kSubStep) * k;
        button->setGeometry(twips(kSubLeft), buttonTop, twips(kSubWidth), twips(kSubHeight));
        label->setGeometry(twips(kLabelLeft), buttonTop + twips(kSubHeight), twips(kLabelWidth),
                           twips(kLabelHeight));
        label->setText(captions.at(k));
        // Icon numbers run on from the group's base: with base 10, sub-buttons 0 and 1 show icons
        // 10 and 11.
        button->setIcon(QIcon(navigationIconPath(m_iconBase + k)));
        button->show();
        label->show();
    }
}

void NavigationBar::SetSubMenuTips(const QStringList& tips) {
    // Capped at the seven buttons, so any extra tooltips are dropped. Tooltips that land on hidden
    // positions stay set.
    for (int k = 0; k < tips.size() && k < kSubButtons; ++k)
        m_subButtons.at(k)->setToolTip(tips.at(k));
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The groups below the open one keep to the bottom of the bar.
    if (m_openGroup >= 0 && m_openGroup < groupCount()) {
        ArrangeGroups(m_openGroup);
        LoadSubMenus();
    }
}
