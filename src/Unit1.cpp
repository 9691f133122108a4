#include "Unit1.h"

#include "juliadrawing.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
    applyStoredPosition();
}

void TForm1::Button1Click()
{
    JuliaDrawing::draw(PaintBox1->Canvas());
}
