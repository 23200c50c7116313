// The precision dialog's three states on the picked element.
#include <algorithm>

#include "editors/lines/frmAssignOrder.h"
#include "lineformfixture.h"
#include "model/modEditElementsValues.h"

namespace korvane {
namespace {

using namespace lineforms_test;
using namespace ElementType;

// Tests how the precision dialog writes an element's precision class, where a stored 0 means that
// the element follows the model's default. Each test digitises an element, opens the form on it
// through the map's pick, works the check box or slider and reads the stored class back. The pick
// and Stored both use index 0, so the element under test must be the first of its type.
struct Precision : LineForms {
  frmAssignOrder form{st};
  int Stored(int type) const { return modEditElements::GetElementPrecision(st, type, 0); }
  // Opens the dialog on the element, which the map has picked.
  void OpenOn(int type) {
    ts.graphicsWindow.pickType = type;
    ts.graphicsWindow.pickInd = 0;
    form.Load();
    form.Activate();
  }
  bool SliderEnabled() const {
    // True only when all four controls are enabled; a false result means that at least one is
    // disabled.
    for (const char* name : {"framePrec", "sliPrecision", "lblPrecision0", "lblPrecision1"})
      if (!form.Control(name).enabled) return false;
    return true;
  }
};

TEST_F(Precision, AnElementOnTheDefaultOpensInDefault) {
  st.model.Solution.Precision = 3;
  Digitise(NoFlow, {{0, 0}, {1, 1}});
  OpenOn(NoFlow);
  EXPECT_EQ(form.Caption(), " Advanced Element Options");
  EXPECT_EQ(form.Value("chkDefault"), 1);
  EXPECT_EQ(form.Value("sliPrecision"), 3);
  EXPECT_FALSE(SliderEnabled());
  EXPECT_EQ(ts.mainWindow.hints.back(),
            "Modifying Element Precision: use the slider to choose the precision of the element, or the "
            "checkbox for default model precision.");
  // The slider shows 3, yet the element still stores 0: opening the dialog does not pin it to the
  // current default.
  EXPECT_EQ(Stored(NoFlow), 0);
}

TEST_F(Precision, UntickingAloneKeepsTheDefault) {
  Digitise(River, {{0, 0}, {1, 1}});
  OpenOn(River);
  form.SetValue("chkDefault", 0);
  EXPECT_TRUE(SliderEnabled());
  EXPECT_EQ(Stored(River), 0);
  // Closing must not write the slider's position either.
  form.QueryUnload();
  EXPECT_EQ(Stored(River), 0);
}

TEST_F(Precision, AMoveToTheDefaultClassStoresIt) {
  st.model.Solution.Precision = 3;
  Digitise(ThinInhom, {{0, 0}, {1, 1}});
  OpenOn(ThinInhom);
  form.SetValue("chkDefault", 0);
  form.SliderMoved(4);
  EXPECT_EQ(Stored(ThinInhom), 4);
  // Goes to 4 and back to 3. Although 3 equals the default, it is stored as the element's own
  // class and not turned into 0.
  form.SliderMoved(3);
  EXPECT_EQ(Stored(ThinInhom), 3);
  EXPECT_EQ(form.Value("chkDefault"), 0);
}

TEST_F(Precision, TickingAtClassFiveStoresZeroAndDisablesTheSlider) {
  st.model.Solution.Precision = 2;
  Digitise(Qnorm, {{0, 0}, {1, 1}});
  modEditElements::SetElementPrecision(st, Qnorm, 0, 5);
  OpenOn(Qnorm);
  EXPECT_EQ(form.Value("chkDefault"), 0);
  EXPECT_EQ(form.Value("sliPrecision"), 5);
  EXPECT_TRUE(SliderEnabled());
  form.SetValue("chkDefault", 1);
  EXPECT_EQ(Stored(Qnorm), 0);
  // The slider returns from 5 to the model's default of 2.
  EXPECT_EQ(form.Value("sliPrecision"), 2);
  EXPECT_FALSE(SliderEnabled());
}

TEST_F(Precision, TheDialogsOwnSliderPositionsStoreNothing) {
  st.model.Solution.Precision = 4;
  Digitise(NoFlow, {{0, 0}, {1, 1}});
  OpenOn(NoFlow);  // places the slider at 4
  form.SetValue("chkDefault", 0);
  form.SetValue("chkDefault", 1);  // places it at 4 again
  EXPECT_EQ(Stored(NoFlow), 0);
}

TEST_F(Precision, AWellHasNoPrecisionAndNothingChanges) {
  Digitise(Well, {{5, 5}});
  // A copy of the whole store, against which the wells are compared after the edits.
  const ModelStore before = st.model;
  OpenOn(Well);
  EXPECT_EQ(form.Value("chkDefault"), 1);
  form.SetValue("chkDefault", 0);
  form.SliderMoved(5);
  form.SetValue("chkDefault", 1);
  EXPECT_TRUE(std::equal(st.model.Wells.begin(), st.model.Wells.end(), before.Wells.begin(), before.Wells.end()));
  EXPECT_EQ(Stored(Well), 0);
}

}  // namespace
}  // namespace korvane
