/*
 * Registers the controls and the click handler by name as the layout loads, so that a later click
 * can draw through PaintBox1's canvas.
 */
#include "Unit1.h"

#include "juliadrawing.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1()
{
    loadStoredLayout("TForm1",
                     Published()
                         .field("Button1", Button1)
                         .field("PaintBox1", PaintBox1)
                         .method("Button1Click", this, &TForm1::Button1Click));
}

void TForm1::Button1Click(TObject *)
{
    JuliaDrawing::draw(PaintBox1->Canvas());
}
