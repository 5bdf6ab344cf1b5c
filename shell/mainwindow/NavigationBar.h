#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

// The tops of the group buttons, in twips, when group `openGroup` is open: groups up to
// the open one stacked from the top, the others from the bottom of the bar with a
// 60-twip margin (design: button height 315, bar height 8295).
QList<int> groupTops(int openGroup, int groupCount, int groupHeight, int barHeight);

// The navigation bar (picMainMenu): one group button per group, the open group's
// sub-buttons with their captions underneath.
class NavigationBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSubButtons = 7;

    explicit NavigationBar(QWidget* parent = nullptr);

    // Creates the group buttons for the five groups.
    void InitGroups();
    // Opens a group as a click on its button does; clicking the open group does nothing.
    void clickGroup(int group);
    // The load's start: group 4 counts as open, then group 0 is opened.
    void openFirstGroup();

    int openGroup() const { return m_openGroup; }
    QPushButton* cmdMainMenu(int i) const { return m_groups.value(i); }
    QToolButton* fltSubMenu(int i) const { return m_subButtons.value(i); }
    QLabel* lblSubMenus(int i) const { return m_subLabels.value(i); }
    int groupCount() const { return static_cast<int>(m_groups.size()); }

Q_SIGNALS:
    void subMenuClicked(int position);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateGroups(const QStringList& captions);
    void ArrangeGroups(int group);
    void LoadSubMenus();
    void ArrangeSubMenus(const QStringList& captions);
    void SetSubMenuTips(const QStringList& tips);

    QList<QPushButton*> m_groups;
    QList<QToolButton*> m_subButtons;
    QList<QLabel*> m_subLabels;
    int m_openGroup = 4;
    int m_iconBase = 0;
};
