#pragma once

#include "Unit1.h"
#include "formundertest.h"

#include <QTimer>

#include <string>
#include <vector>

// The main window on Qt's offscreen platform, as the scenarios reach it: its widgets, real mouse
// clicks and keys through Qt Test, and the client grabbed as the window paints it. Every error
// box is answered OK as it opens, and its text kept.
class QtFormUnderTest : public FormUnderTest
{
public:
    explicit QtFormUnderTest(TForm1 &form);

    std::string title() override;
    Bounds client() override;
    Bounds boundsOf(const std::string &control) override;
    std::string buttonCaption() override;
    std::string focused() override;
    bool resizeClient(int width, int height) override;
    void press(Press how) override;
    std::vector<std::uint32_t> shownPaintArea() override;
    std::uint32_t shownBackground() override;
    void breakDrawingSurface(bool broken) override;
    std::vector<std::string> boxesAnsweredOk() override;

private:
    TForm1 &m_form;
    QTimer m_boxes;
    std::vector<std::string> m_answered;
};
