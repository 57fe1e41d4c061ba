// Which windows are a presentation program's frames and shows, as the X server shows them.
#include "platform/fake/fakes.h"
#include "platform/presentation_windows.h"

#include <gtest/gtest.h>

using namespace lx;
using P = PresentationProgram;
using R = WindowRole;

TEST(PresentationWindows, RoleByClassAndTitle) {
    struct Case {
        P program;
        const char* cls;
        const char* title;
        R role;
    } cases[] = {
        // slidehost: the class alone decides, in any letter case.
        {P::Slidehost, "PPTFrameClass", "deck.pptx - slidehost", R::Frame},
        {P::Slidehost, "pptframeclass", "", R::Frame},
        {P::Slidehost, "screenClass", "", R::Show},
        {P::Slidehost, "libreoffice-impress", "deck.pptx - LibreOffice Impress", R::Other},
        {P::Slidehost, "LibreOffice 7.4", "Presenting: deck", R::Other},
        // Impress document windows (the gen and the gtk3 backend name them alike).
        {P::Impress, "libreoffice-impress", "deck.pptx - LibreOffice Impress", R::Frame},
        {P::Impress, "LibreOffice-Impress", "deck.pptx - LibreOffice Impress", R::Frame},
        {P::Impress, "libreoffice-impress", "Untitled 1 - LibreOffice Impress", R::Frame},
        {P::Impress, "libreoffice-impress", "deck.pptx (read-only) - LibreOffice Impress", R::Frame},
        {P::Impress, "libreoffice-impress", "a - LibreOffice Impress.pptx - LibreOffice Impress", R::Frame},
        // Its dialogs and hidden tool windows share the class under gen; gtk3 gives dialogs "Soffice".
        {P::Impress, "libreoffice-impress", "Tip of the Day: 1/225", R::Other},
        {P::Impress, "Soffice", "Tip of the Day: 1/225", R::Other},
        {P::Impress, "libreoffice-impress", "", R::Other},
        {P::Impress, "libreoffice-impress", " - LibreOffice Impress", R::Other},
        {P::Impress, "libreoffice-impress", "deck.pptx - LibreOffice Impress ", R::Other},
        {P::Impress, "libreoffice-writer", "letter.odt - LibreOffice Writer", R::Other},
        {P::Impress, "libreoffice-startcenter", "LibreOffice", R::Other},
        // The show: "LibreOffice <version>" (gen) or "Soffice" (gtk3), titled "Presenting: <name
        // without extension>".
        {P::Impress, "LibreOffice 7.4", "Presenting: deck", R::Show},
        {P::Impress, "Soffice", "Presenting: deck", R::Show},
        {P::Impress, "Soffice", "LibreOffice 7.4", R::Other},
        {P::Impress, "Soffice", "VCL ImplGetDefaultWindow", R::Other},
        {P::Slidehost, "Soffice", "Presenting: deck", R::Other},
        {P::Impress, "libreoffice 24.2", "Presenting: deck", R::Show},
        {P::Impress, "LibreOffice 7.4", "Presenting: ", R::Other},
        // The presenter console and hidden windows of the same class.
        {P::Impress, "LibreOffice 7.4", "deck.pptx - LibreOffice Impress", R::Other},
        {P::Impress, "LibreOffice 7.4", "VCL ImplGetDefaultWindow", R::Other},
        {P::Impress, "LibreOffice 7.4", "", R::Other},
        {P::Impress, "LibreOffice ", "Presenting: deck", R::Other},
        {P::Impress, "LibreOffice Dev", "Presenting: deck", R::Other},
        {P::Impress, "LibreOffice", "Presenting: deck", R::Other},
        {P::Impress, "PPTFrameClass", "deck.pptx - slidehost", R::Other},
        {P::Impress, "screenClass", "", R::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowRole(c.program, QString::fromUtf8(c.cls), QString::fromUtf8(c.title)), c.role)
            << int(c.program) << " " << c.cls << " / " << c.title;
}

TEST(PresentationWindows, WalkKeepsTheStackingOrderAndPassesOverDialogs) {
    fake::FakeWindowSystem ws;
    // Top first: the first start's tip dialog lies over its document window.
    ws.wins = {{1, "libreoffice-impress", "Tip of the Day: 1/225", {}, {}},
               {2, "LibreOffice 7.4", "Presenting: b", {}, {}},
               {3, "libreoffice-impress", "b.pptx - LibreOffice Impress", {}, {}},
               {4, "LibreOffice 7.4", "a.pptx - LibreOffice Impress", {}, {}},
               {5, "PPTFrameClass", "x.pptx - slidehost", {}, {}},
               {6, "libreoffice-impress", "a.pptx - LibreOffice Impress", {}, {}},
               {7, "screenClass", "", {}, {}}};
    using Ids = std::vector<WindowId>;
    EXPECT_EQ(windowsInRole(ws, P::Impress, R::Frame), (Ids{3, 6}));
    EXPECT_EQ(windowsInRole(ws, P::Impress, R::Show), (Ids{2}));
    EXPECT_EQ(windowsInRole(ws, P::Slidehost, R::Frame), (Ids{5}));
    EXPECT_EQ(windowsInRole(ws, P::Slidehost, R::Show), (Ids{7}));
}

TEST(PresentationWindows, ProgramNames) {
    EXPECT_EQ(presentationProgramNamed("slidehost"), P::Slidehost);
    EXPECT_EQ(presentationProgramNamed("Impress"), P::Impress);
    EXPECT_EQ(presentationProgramNamed("powerpoint"), std::nullopt);
    EXPECT_EQ(presentationProgramNamed(""), std::nullopt);
}
