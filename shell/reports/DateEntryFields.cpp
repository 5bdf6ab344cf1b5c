/*
 * Builds the date fields the report date dialogs share: a navy band with a drawn calendar and a
 * yellow "Report Date" caption, two captions and two date pickers. The pickers are TypedDateEdit
 * boxes, which swallow a "/" typed just after the box has moved on to the next part by itself.
 * That way a date typed with separators lands each part in its own section. build fills rows 0 to
 * 2 of the caller's grid and returns the first free row.
 */
#include "shell/reports/DateEntryFields.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/DateDisplay.h"
#include "platform/ui/Form.h"

namespace {

// The band's little calendar picture.
QPixmap calendarPicture() {
    // A transparent 28-pixel square holding a white rounded page with a red header strip. A 3 by 4
    // grid of dots sits at x 7, 12, 17, 22 and y 14, 17.5, 21.
    QPixmap picture(28, 28);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(3, 5, 22, 20), 3, 3);
    p.setBrush(QColor(0xC0, 0x30, 0x30));
    p.drawRect(QRectF(3, 5, 22, 6));
    p.setPen(QColor(0x33, 0x33, 0x33));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) p.drawPoint(QPointF(7 + col * 5, 14 + row * 3.5));
    return picture;
}

// A date box that takes "11/01/2026" typed as it reads. The box moves on by itself once a
// part is complete ("11" of the month); the separator typed next must not move it a second
// time, or the day would be typed into the year.
class TypedDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool separator = event->text() == QLatin1String("/");
        // Typing "11" in the month moves the box to the day by itself. The "/" that follows is
        // swallowed here and the flag cleared, so a second "/" moves normally.
        if (separator && m_movedOnByItself) {
            m_movedOnByItself = false;
            event->accept();
            return;
        }
        // Kept so that a section change caused by this one key can be detected after the base
        // class handles it.
        const int sectionBefore = currentSectionIndex();
        QDateEdit::keyPressEvent(event);
        const bool digit = event->text().size() == 1 && event->text().at(0).isDigit();
        // Only a single digit that changed the section sets the flag. Any other key, such as
        // Backspace or a digit within the same part, clears it.
        m_movedOnByItself = digit && currentSectionIndex() != sectionBefore;
    }
    void focusInEvent(QFocusEvent* event) override {
        // Focus and clicks can put the cursor anywhere, so a "/" typed after them must act
        // normally.
        m_movedOnByItself = false;
        QDateEdit::focusInEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_movedOnByItself = false;
        QDateEdit::mousePressEvent(event);
    }

private:
    bool m_movedOnByItself = false;
};

}  // namespace

QDateEdit* makeReportDatePicker(QWidget* parent, const QString& objectName) {
    QDateEdit* picker = newControl<TypedDateEdit>(parent, objectName);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(kShownDateFormat);
    return picker;
}

int DateEntryFields::build(QWidget* content, QGridLayout* layout) {
    // The band: a yellow caption over a coloured strip, the calendar at its left.
    lblDate[0] = new QLabel(content);
    lblDate[0]->setObjectName(QStringLiteral("lblDate_0"));
    lblDate[0]->setAutoFillBackground(true);
    lblDate[0]->setStyleSheet(QStringLiteral("background-color: #000080;"));
    lblDate[0]->setMinimumHeight(30);
    // The caption is a child of the band label and is placed by the band's own grid, right-aligned
    // beside the calendar.
    lblDate[1] = new QLabel(QStringLiteral("Report Date   "), lblDate[0]);
    lblDate[1]->setObjectName(QStringLiteral("lblDate_1"));
    lblDate[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bandFont(QStringLiteral("Arial"));
    bandFont.setPointSizeF(9.75);
    bandFont.setBold(true);
    bandFont.setItalic(true);
    lblDate[1]->setFont(bandFont);
    lblDate[1]->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));
    auto* bandLayout = new QGridLayout(lblDate[0]);
    bandLayout->setContentsMargins(4, 0, 4, 0);
    imgCalendar = new QLabel(lblDate[0]);
    imgCalendar->setObjectName(QStringLiteral("imgCalendar"));
    imgCalendar->setPixmap(calendarPicture());
    bandLayout->addWidget(imgCalendar, 0, 0, Qt::AlignLeft);
    bandLayout->addWidget(lblDate[1], 0, 1);
    // The band spans both columns of row 0.
    layout->addWidget(lblDate[0], 0, 0, 1, 2);

    QFont entryFont(QStringLiteral("Tahoma"));
    entryFont.setPointSizeF(8.25);
    entryFont.setBold(true);
    const char* captions[] = {"Start Date", "End Date"};
    for (int i = 0; i < 2; ++i) {
        lblEntry[i] = new QLabel(QString::fromLatin1(captions[i]), content);
        lblEntry[i]->setObjectName(QStringLiteral("lblEntry_%1").arg(i));
        lblEntry[i]->setFont(entryFont);
        // The captions go in rows 1 and 2 of column 0, beside the pickers placed in column 1
        // below.
        layout->addWidget(lblEntry[i], i + 1, 0);
    }
    dtStart = makeReportDatePicker(content, QStringLiteral("dtStart"));
    dtEnd = makeReportDatePicker(content, QStringLiteral("dtEnd"));
    layout->addWidget(dtStart, 1, 1);
    layout->addWidget(dtEnd, 2, 1);
    // Rows 0 to 2 are taken, so the dialog's buttons start at row 3.
    return 3;
}

// Both pickers get the same date, so the range starts as a single day.
void DateEntryFields::setDates(const QDate& date) {
    dtStart->setDate(date);
    dtEnd->setDate(date);
}
