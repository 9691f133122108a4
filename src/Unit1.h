#pragma once

#include "tbutton.h"
#include "tform.h"
#include "tpaintbox.h"

// The main window: a Draw button and the paint area the Julia set is drawn into. The stored
// layout creates both controls into the fields of their names and binds the button's OnClick
// to Button1Click by name.
class TForm1 : public TForm
{
public:
    TForm1();

    TButton *Button1 = nullptr;
    TPaintBox *PaintBox1 = nullptr;

    // Erases the paint area and draws the whole picture; runs to completion inside the click.
    void Button1Click(TObject *Sender);
};

extern TForm1 *Form1;
