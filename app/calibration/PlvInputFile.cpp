// plvIn.txt, the one input file of the outside calibration program: five sections (model,
// parameters, observations, search method, mathematics and statistics), each ended by its
// closing keyword and a line holding one blank.
#include <algorithm>

#include "calibration/PlvSettings.h"
#include "common/modCreateInputNumbers.h"
#include "platform/wholefile.h"

namespace korvane::PlvMain {

namespace {

using modCreateInput::NumToText;

// Collects the whole file in one string. Each << gives back the Text, so a line is chained from
// parts and then ended with Line(); the chain needs its parentheses, because a member call binds
// tighter than <<. Numbers go through NumToText, so every section writes them alike.
class Text {
 public:
  Text& operator<<(std::string_view part) {
    text_.append(part);
    return *this;
  }
  Text& operator<<(double value) { return *this << NumToText(value); }
  Text& operator<<(int value) { return *this << NumToText(value); }
  // Without an argument this only ends the line built so far.
  void Line(std::string_view line = {}) {
    text_.append(line);
    text_.append("\r\n");
  }
  void End(std::string_view closing) {
    Line(closing);
    Line(" ");
  }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

// Observation names are only labels, but the file's lines are cut at blanks: a blank in a name
// becomes an underscore.
std::string ObservationName(std::string name) {
  // The name is a copy, so the stored observation keeps its blanks: "MW 1" is written as MW_1 and
  // stays "MW 1" in the settings.
  std::replace(name.begin(), name.end(), ' ', '_');
  std::replace(name.begin(), name.end(), '\t', '_');
  return name;
}

template <std::size_t N>
std::string_view Name(const std::array<std::string_view, N>& table, int index) {
  // An index outside the table gives an empty text, so the keyword is written with nothing after
  // it. In kObjectiveFunctions, for example, 2 gives wsse and 3 gives an empty text.
  return index >= 0 && index < static_cast<int>(N) ? table[static_cast<std::size_t>(index)] : std::string_view{};
}

void ModelSection(Text& t, const CalibrationSettings& s) {
  t.Line("#Configuration File for Pelvane Program");
  (t << "ProgramType " << Name(PlvNames::kProgramTypes, s.ProgramType)).Line();
  (t << "ModelExecutable " << s.ModelExecutable).Line();
  (t << "ModelSubdir " << s.ModelSubdir).Line();
  (t << "ObjectiveFunction " << Name(PlvNames::kObjectiveFunctions, s.ObjectiveFunction)).Line();
  t.Line(" ");
  t.Line("BeginFilePairs");
  // Both lists keep their Begin and End lines even when they hold no entries.
  for (const CalibFilePair& pair : s.FilePairs) (t << pair.Template << " ; " << pair.Input).Line();
  t.End("EndFilePairs");
  t.Line("BeginExtraFiles");
  for (const std::string& file : s.ExtraFiles) t.Line(file);
  t.End("EndExtraFiles");
}

void ParameterSection(Text& t, const CalibrationSettings& s) {
  t.Line("#Model Parameters");
  t.Line("BeginParams");
  t.Line("#name  \tinitial value\tlower bound  \tupper bound  \ttransform");
  // The columns run initial, low, high, while AddParameter takes low, initial, high. The transform
  // stands between two fixed none columns, so transform 1 ends the row with none, log10, none.
  for (const CalibParameter& p : s.Parameters) {
    (t << p.Name << "\t" << p.Initial << "\t" << p.Low << "\t" << p.High << "\tnone\t"
       << Name(PlvNames::kTransforms, p.Transform) << "\tnone")
        .Line();
  }
  t.End("EndParams");
}

void ObservationSection(Text& t, const CalibrationSettings& s) {
  t.Line("#Observations");
  t.Line("BeginObservations");
  t.Line("#obs observed val. obs. weight   File Name Keyword  line column");
  // Blanks separate the fields, the semicolon follows the file name directly, and each row ends
  // with the fixed text ','.
  for (const CalibObservation& o : s.Observations) {
    (t << ObservationName(o.Name) << " " << o.Value << " " << o.Weight << " " << o.File << "; " << o.Keyword << " "
       << o.Line << " " << o.Column << "  ','")
        .Line();
  }
  t.End("EndObservations");
}

void SearchMethodSection(Text& t, const CalibrationSettings& s) {
  const int type = s.ProgramType;
  // Types 0 and 8 get no section. The test also keeps the prefix lookup inside its eight entries
  // and the type - 4 index below from going negative.
  if (type < 1 || type > 7) return;
  // The prefix forms both the opening and the closing keyword: type 4 gives BeginPowellAlg and
  // EndPowellAlg.
  const std::string_view prefix = PlvNames::kSectionPrefixes[static_cast<std::size_t>(type)];
  t.Line("#Algorithm Parameters");
  (t << "Begin" << prefix).Line();
  switch (type) {
    case 1:
      (t << "PopulationSize " << s.PopulationSize).Line();
      (t << "MutationRate " << s.MutationRate).Line();
      (t << "Survivors " << s.Survivors).Line();
      break;
    case 2:
      (t << "InitialAcceptProb " << s.InitialAcceptProb).Line();
      (t << "NumInitialTrials " << s.NumInitialTrials).Line();
      (t << "ZoomFactor " << s.ZoomFactor).Line();
      (t << "TemperatureScaleFactor " << s.TemperatureScaleFactor).Line();
      (t << "OuterIterations " << s.OuterIterations).Line();
      (t << "InnerIterations " << s.InnerIterations).Line();
      break;
    // Type 7 writes the same section from the same fields as type 3; only the ProgramType line
    // tells them apart.
    case 3:
    case 7:
      (t << "InitialLambda " << s.InitialLambda).Line();
      (t << "LambdaScaleFactor " << s.LambdaScaleFactor).Line();
      (t << "MoveLimit " << s.MoveLimit).Line();
      (t << "AlgorithmConvergenceValue " << s.LevMarConvergence).Line();
      (t << "LambdaPhiRatio " << s.LambdaPhiRatio).Line();
      (t << "LambdaRelReduction " << s.LambdaRelReduction).Line();
      (t << "MaxLambdas " << s.MaxLambdas).Line();
      (t << "MaxIterations " << s.LevMarMaxIterations).Line();
      break;
    // After the test at the top only types 4, 5 and 6 get here and use slots 0, 1 and 2.
    // LineSearch() in PlvSettings.cpp has the same mapping, so both must change together.
    default: {
      const LineSearchSettings& l = s.LineSearch[static_cast<std::size_t>(type - 4)];
      (t << "ConvergenceVal " << l.Convergence).Line();
      (t << "MaxIterations " << l.MaxIterations).Line();
      t.Line("Begin1dSearch");
      (t << "1dSearchConvergeVal " << l.SearchConvergence).Line();
      t.Line("End1dSearch");
      break;
    }
  }
  (t << "End" << prefix).Line();
  // The closing keyword is made of two parts, so End() is not used and its line with one blank is
  // added here.
  t.Line(" ");
}

void MathSection(Text& t, const CalibrationSettings& s) {
  // The position of Confidence in PlvNames::kStatistics; it must follow if that table is
  // reordered.
  constexpr std::size_t kConfidence = 10;
  t.Line("#Math and Statistics Parameters");
  t.Line("BeginMathAndStats");
  (t << "DiffType " << Name(PlvNames::kDiffTypes, s.DiffType)).Line();
  (t << "DiffRelIncrement " << s.DiffRelIncrement).Line();
  // The percentage is written only when the confidence statistic is on, and ahead of the list of
  // statistic names.
  if (s.Statistics[kConfidence]) (t << "CI_Pct " << s.ConfidencePct).Line();
  for (std::size_t i = 0; i < s.Statistics.size(); ++i) {
    // Flag i belongs to name i, so the flag array may not be longer than the table of eleven
    // names.
    if (s.Statistics[i]) t.Line(PlvNames::kStatistics[i]);
  }
  t.End("EndMathAndStats");
}

}  // namespace

// Only builds the text and touches no file, so the content can be had without writing it.
std::string InputFileText(const ModelState& st) {
  const CalibrationSettings& s = st.calibration.Settings;
  Text t;
  ModelSection(t, s);
  ParameterSection(t, s);
  ObservationSection(t, s);
  SearchMethodSection(t, s);
  MathSection(t, s);
  return t.str();
}

bool WriteInputFile(const ModelState& st, const std::filesystem::path& modelFolder) {
  platform::FileWriteError error;
  // The whole text is ready before the file is replaced. The error detail stays local; the caller
  // learns only whether it worked.
  return platform::ReplaceFile(modelFolder / kInputFileName, InputFileText(st), error);
}

}  // namespace korvane::PlvMain
