#pragma once

#include <QPushButton>

// A push button whose OnClick handler runs on a click by mouse, Space, or Enter while it has
// the focus. An error escaping the handler goes to the application object from here, so it never
// unwinds through the toolkit's own event code.
class TButton : public QPushButton
{
    Q_OBJECT

public:
    explicit TButton(QWidget *parent = nullptr);

signals:
    void OnClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void dispatchClick();
};
