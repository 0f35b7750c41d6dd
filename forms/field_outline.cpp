/*
 * Draws a red frame as a sibling just around one input widget and keeps it there as the widget
 * moves or resizes. Each time the widget's window shows, it brings the widget into view and gives
 * it the focus. It does both by filtering events on the widget and on its window. Hiding the
 * window removes the frame and both filters. The guarded pointers turn null when their widgets are
 * destroyed.
 */
#include "field_outline.h"

#include <QEvent>
#include <QFrame>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

const int kFrameWidth = 2;

}  // namespace

FieldOutline::FieldOutline(QObject* parent) : QObject(parent) {}

void FieldOutline::outline(QWidget* field) {
    clear();
    // A widget without a parent gives the frame nowhere to live, so it is not outlined; the
    // earlier outline is gone either way.
    if (!field || !field->parentWidget()) return;
    m_field = field;
    m_window = field->window();
    m_frame = new QFrame(field->parentWidget());
    m_frame->setObjectName(QString::fromLatin1(kFrameObjectName));
    // The frame lies over the field's edges, so clicks must pass through it to the field.
    m_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_frame->setStyleSheet(QStringLiteral("QFrame { border: %1px solid red; background: transparent; }")
                               .arg(kFrameWidth));
    placeFrame();
    m_frame->show();
    m_field->installEventFilter(this);
    m_window->installEventFilter(this);
    reveal();
}

void FieldOutline::clear() {
    if (m_field) m_field->removeEventFilter(this);
    if (m_window) m_window->removeEventFilter(this);
    delete m_frame;
    m_field = nullptr;
    m_window = nullptr;
}

void FieldOutline::placeFrame() {
    if (!m_frame || !m_field) return;
    // The frame extends two pixels out on each side: a field at (10,10) of size 100x20 gets a
    // frame at (8,8) of size 104x24. It is then raised above the field.
    m_frame->setGeometry(m_field->geometry().adjusted(-kFrameWidth, -kFrameWidth, kFrameWidth,
                                                      kFrameWidth));
    m_frame->raise();
}

// The tab holding the field is chosen and every scroll box around it scrolled to it.
void FieldOutline::reveal() {
    if (!m_field) return;
    QWidget* child = m_field;
    for (QWidget* parent = m_field->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            // A QTabWidget keeps its pages in a stacked widget, so the child just below that stack
            // is the tab page to choose.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
        }
        if (auto* box = qobject_cast<QScrollArea*>(parent)) box->ensureWidgetVisible(m_field, 20, 60);
        child = parent;
    }
    m_field->setFocus(Qt::OtherFocusReason);
}

bool FieldOutline::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        placeFrame();
    } else if (watched == m_window && event->type() == QEvent::Show) {
        // After the window's own showing, which may put the focus on its first field.
        QTimer::singleShot(0, this, &FieldOutline::reveal);
    } else if (watched == m_window && event->type() == QEvent::Hide) {
        clear();
    }
    return QObject::eventFilter(watched, event);
}
