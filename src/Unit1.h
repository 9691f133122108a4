#pragma once

#include "tform.h"
#include "ui_Unit1.h"

// The main window: a Draw button and the paint area the Julia set is drawn into. The stored
// layout creates both controls and binds the button's OnClick to Button1Click by name.
class TForm1 : public TForm, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // The controls, in the order the layout declares them: Button1, then PaintBox1.
    using Ui::TForm1::Button1;
    using Ui::TForm1::PaintBox1;

public slots:
    // Erases the paint area and draws the whole picture; runs to completion inside the click.
    void Button1Click();
};

extern TForm1 *Form1;
