/*
 * Turns a word of an input line into a keyword number. The compact list of names is expanded once
 * into a blank-padded table, which `PARSECOMMAND` compares with the word character by character,
 * striking out the keywords that differ. What survives is every keyword that starts with the word,
 * so abbreviations need no list of their own. The order of the names defines the numbers and must
 * agree with the constants in `kw`.
 */
#include "driver/commands.h"

#include "base/index.h"
#include "base/parse.h"

namespace tovel {

namespace {

// In keyword-number order, starting with number 1.
constexpr std::string_view kKeywords[kKeywordCount] = {
    "CONTROL", "BASEANDTHICKNESS", "CONDUCTIVITY", "UNIFORM", "WINDOW", "PRECISION", "WELL",
    "CIRCULARINHOMOGENEITY", "AREASINK", "INHOMOGENEITY", "HEAD", "EXTRACTION", "LEAKYWALL", "DRAIN",
    "NORMALDISCHARGE", "ENDINPUT", "TWEXDIFUSIVITY", "POROSITY", "PARTICLE", "TIME", "REMARK", "SOLVEONLY",
    "GRIDONLY", "TRACKONLY", "TWEXANALYZE", "TWEXHISTOGRAM", "SOLVEANDGRID", "SOLVEANDTRACK", "DISABLED", "*",
    "NETEXTRACTION", "FORWARDTRACING", "REVERSETRACING", "WRITESOLUTIONON", "WRITESOLUTIONOFF", "CAPTUREZONE",
    "SOLVEGRIDTRACK", "WARMSTART", "COLDSTART", "COMPAREHEADON", "COMPAREHEADOFF", "INVERSE", "NOISY", "SILENT",
    "SECONDDERIVATIVES", "FIRSTDERIVATIVES", "CENTRALDERIVATIVES", "SIDEDDERIVATIVES", "TWEXCOMPUTEDERIVATIVE",
    "TWEXESTIMATEDERIVATIVE", "TWEXPOWERINVERSE", "TOLERANCE", "MAXIMUMITERATIONS", "SURFERLAYOUTON",
    "SURFERLAYOUTOFF", "SURFERGRIDSON", "SURFERGRIDSOFF", "ATLASCONTON", "ATLASCONTOFF", "ARCINFOGENERATECONTON",
    "ARCINFOGENERATECONTOFF", "ARCINFOGENERATETRACKON", "ARCINFOGENERATETRACKOFF", "ATLASTRACKON", "ATLASTRACKOFF",
    "ARCINFOGRIDSBINARYON", "ARCINFOGRIDSBINARYOFF", "ARCINFOGRIDSASCIION", "ARCINFOGRIDSASCIIOFF", "ASCIITRACKON",
    "ASCIITRACKOFF", "GRADIENT", "CAPTUREALL", "REFERENCEPOINT", "ARCFLOWOUTPUT", "MINIMUMSOLVEITERATIONS",
    "MAXIMUMSOLVEITERATIONS", "POTENTIALTOLERANCE", "LOCALSOLVEITERATIONS", "RELAX", "MOMENT", "BOXOFCIRCLES",
    "BOXPARTICLES", "QNORMAL", "QTANGENTIAL", "RESISTANCE", "RIVER", "JUMPQT", "DUMM", "HWELL", "FORMATTED",
    "RESERVOIR", "SURFERASCIIGRIDS", "TRANSLATE", "PHREATIC", "DENSECIRCLES", "CHECKBOARD", "VERTICAL", "RADIAL",
    "JUSTANALYZE", "ELLIPTICALINHOMOGENEITY", "PLOTQXQY", "SURFER", "ATLAS", "ARCINFO", "BOXOFELLIPSES", "REUSE",
    "JACOBI", "CONSTRAINTS", "COEFFICIENTS", "RHS", "FLUXES", "GAUSS", "PCG", "ALLPOINTS", "LOCALPOINTS",
    "ANALYSISFACE", "ZONEBUDGET", "A1S", "Q1S", "HDWATER", "OLDSTYLESOLUTION", "ELLIPTICALLAKE",
    "ELLIPTICALRESERVOIR", "SVD", "WARMSVD", "SECRETLINE", "SUPERBLOCKS", "IMPLICIT", "EXPLICIT", "TRANSPORTONLY",
    "SOLVEANDTRANSPORT", "TRANSPORTGRID", "TRANSPORTTIME", "SPECIES", "TRANSPORTPLOT", "TRANSPORTTRANSECT",
    "POINTSOURCE", "CONTINUOUS", "INSTANTANEOUS", "BTCONLY", "SOLVEBTC", "WR_PARAMS", "WRPARAMSONLY",
    "TRAVELTIME", "AQUIFERTOP", "FERROWSOLUTION", "FWSTOSOL", "SOLTOFWS", "TRANSLATEONLY",
};

// The array counts from 0 and the keywords from 1, hence the - 1. These spot checks stop the build
// when a name inserted or dropped earlier in the list shifts one of the tested entries; the last
// one also shows that the list is full.
static_assert(kKeywords[kw::ASTERISK - 1] == "*");
static_assert(kKeywords[kw::TRANSLATE - 1] == "TRANSLATE");
static_assert(kKeywords[kw::ELLIPTICALINHOMOGENEITY - 1] == "ELLIPTICALINHOMOGENEITY");
static_assert(kKeywords[kw::TRANSLATEONLY - 1] == "TRANSLATEONLY");

}  // namespace

void COMMANDS(KeywordTable& table) {
  table[0].clear();
  for (int k = 1; k <= kKeywordCount; ++k) {
    std::string entry(kKeywords[k - 1]);
    // `PARSECOMMAND` indexes every entry up to character 23, so short names need the padding. The
    // blanks also reject longer words: WELLS fails against WELL at its fifth character.
    entry.resize(kKeywordLength, ' ');
    table[At(k)] = entry;
  }
}

const KeywordTable& Keywords() {
  // A function-local static is built on the first call, and the language makes that initialization
  // safe between threads.
  static const KeywordTable table = [] {
    KeywordTable t;
    COMMANDS(t);
    return t;
  }();
  return table;
}

std::string_view KeywordName(int k) {
  if (k < 1 || k > kKeywordCount) return {};
  return kKeywords[k - 1];
}

bool PARSECOMMAND(std::string_view line, int& position, int& number) {
  const KeywordTable& table = Keywords();
  number = 0;
  SkipWhitespace(line, position);
  if (PastEnd(position)) return false;

  std::array<bool, kKeywordCount + 1> candidate;
  candidate.fill(true);
  for (int k = 1; k <= kKeywordLength; ++k) {
    const char c = CharAt(line, position);
    if (ISDELIMITER(c)) break;
    const char upper = TOUPPER(c);
    // For "con" this leaves CONTROL, CONDUCTIVITY, CONSTRAINTS and CONTINUOUS; a following "d"
    // leaves CONDUCTIVITY alone.
    for (int n = 1; n <= kKeywordCount; ++n)
      if (candidate[At(n)] && table[At(n)][At(k - 1)] != upper)
        candidate[At(n)] = false;
    ++position;
    // A word that runs up to the end of the readable positions gives false with number 0, whatever
    // candidates are left.
    if (PastEnd(position)) return false;
  }

  for (int n = 1; n <= kKeywordCount; ++n) {
    if (!candidate[At(n)]) continue;
    // A full keyword has no preference over longer ones: SURFER also starts SURFERLAYOUTON, so the
    // result is false with number 54, not 103.
    if (number != 0) return false;  // ambiguous: number stays the lowest match
    number = n;
  }
  return number != 0;
}

}  // namespace tovel
