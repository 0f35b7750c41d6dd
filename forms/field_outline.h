#pragma once

#include <QObject>
#include <QPointer>

class QFrame;
class QWidget;

// A red frame around one input widget of a window, with the widget brought into view (its tab
// chosen, its scroll box scrolled) and given the keyboard focus, each time the window is shown.
// The frame goes away when the window is hidden, so the next opening starts plain.
class FieldOutline : public QObject {
    Q_OBJECT
public:
    explicit FieldOutline(QObject* parent = nullptr);

    // Replaces any earlier outline.
    void outline(QWidget* field);
    void clear();
    // The outlined widget; nullptr when there is none.
    QWidget* outlined() const { return m_field; }

    static constexpr const char* kFrameObjectName = "ObrysPola";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void reveal();
    void placeFrame();

    QPointer<QWidget> m_field;
    QPointer<QWidget> m_window;
    QPointer<QFrame> m_frame;
};
