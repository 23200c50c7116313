// The keyword table of the input language: 150 keywords, each keyword's number is its
// position in the table. Words that only serve inside other lines are keywords too.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tovel {

// Sizes both the name list and the padded table, so a new keyword needs this count raised together
// with its name and its constant. Appending at the end leaves the existing numbers alone;
// inserting shifts all that follow.
inline constexpr int kKeywordCount = 150;
// The length of the longest names, ELLIPTICALINHOMOGENEITY and ARCINFOGENERATETRACKOFF. `COMMANDS`
// resizes each name to it, so a longer keyword would be cut off silently unless this grows too.
inline constexpr int kKeywordLength = 23;

// Entries 1..150, upper case, blank-padded to 23 characters; entry 0 is unused.
using KeywordTable = std::array<std::string, kKeywordCount + 1>;

// Overwrites all entries of the table passed in, with entry 0 left as an empty string. Code that
// only looks keywords up can use `Keywords()` and spare the refill.
void COMMANDS(KeywordTable& table);

// The table built once (what COMMANDS fills).
const KeywordTable& Keywords();

// The keyword with number k without its padding ("" outside 1..150).
std::string_view KeywordName(int k);

// Keyword numbers.
namespace kw {
// Each number must equal the one-based place of its name in the list in commands.cpp. The
// compile-time checks there test only four of them, so a swap between two other names would go
// unnoticed by the compiler.
inline constexpr int CONTROL = 1;
inline constexpr int BASEANDTHICKNESS = 2;
inline constexpr int CONDUCTIVITY = 3;
inline constexpr int UNIFORM = 4;
inline constexpr int WINDOW = 5;
inline constexpr int PRECISION = 6;
// Matching starts at the first letter of a word, so HWELL does not compete with this keyword, and
// "we" is already enough to select it.
inline constexpr int WELL = 7;
inline constexpr int CIRCULARINHOMOGENEITY = 8;
inline constexpr int AREASINK = 9;
inline constexpr int INHOMOGENEITY = 10;
inline constexpr int HEAD = 11;
inline constexpr int EXTRACTION = 12;
inline constexpr int LEAKYWALL = 13;
inline constexpr int DRAIN = 14;
inline constexpr int NORMALDISCHARGE = 15;
inline constexpr int ENDINPUT = 16;
inline constexpr int TWEXDIFUSIVITY = 17;
inline constexpr int POROSITY = 18;
inline constexpr int PARTICLE = 19;
inline constexpr int TIME = 20;
inline constexpr int REMARK = 21;
inline constexpr int SOLVEONLY = 22;
inline constexpr int GRIDONLY = 23;
inline constexpr int TRACKONLY = 24;
inline constexpr int TWEXANALYZE = 25;
inline constexpr int TWEXHISTOGRAM = 26;
inline constexpr int SOLVEANDGRID = 27;
inline constexpr int SOLVEANDTRACK = 28;
// "di" is the shortest abbreviation that selects this keyword; a single "d" also fits DRAIN, DUMM
// and DENSECIRCLES and reports DRAIN, the lowest number, as ambiguous.
inline constexpr int DISABLED = 29;
inline constexpr int ASTERISK = 30;  // "*", a comment line
inline constexpr int NETEXTRACTION = 31;
inline constexpr int FORWARDTRACING = 32;
inline constexpr int REVERSETRACING = 33;
// The ON and OFF pairs part only at the second letter of the ending: WRITESOLUTIONO still fits
// both, so ON has to be written in full, while OF is enough for the other.
inline constexpr int WRITESOLUTIONON = 34;
inline constexpr int WRITESOLUTIONOFF = 35;
inline constexpr int CAPTUREZONE = 36;
inline constexpr int SOLVEGRIDTRACK = 37;
// "warms" also fits WARMSVD, number 126, so the sixth letter is needed to tell the two apart.
inline constexpr int WARMSTART = 38;
inline constexpr int COLDSTART = 39;
inline constexpr int COMPAREHEADON = 40;
inline constexpr int COMPAREHEADOFF = 41;
inline constexpr int INVERSE = 42;
inline constexpr int NOISY = 43;
inline constexpr int SILENT = 44;
inline constexpr int SECONDDERIVATIVES = 45;
inline constexpr int FIRSTDERIVATIVES = 46;
inline constexpr int CENTRALDERIVATIVES = 47;
inline constexpr int SIDEDDERIVATIVES = 48;
inline constexpr int TWEXCOMPUTEDERIVATIVE = 49;
inline constexpr int TWEXESTIMATEDERIVATIVE = 50;
inline constexpr int TWEXPOWERINVERSE = 51;
inline constexpr int TOLERANCE = 52;
inline constexpr int MAXIMUMITERATIONS = 53;
inline constexpr int SURFERLAYOUTON = 54;
inline constexpr int SURFERLAYOUTOFF = 55;
inline constexpr int SURFERGRIDSON = 56;
inline constexpr int SURFERGRIDSOFF = 57;
inline constexpr int ATLASCONTON = 58;
inline constexpr int ATLASCONTOFF = 59;
inline constexpr int ARCINFOGENERATECONTON = 60;
inline constexpr int ARCINFOGENERATECONTOFF = 61;
inline constexpr int ARCINFOGENERATETRACKON = 62;
inline constexpr int ARCINFOGENERATETRACKOFF = 63;
inline constexpr int ATLASTRACKON = 64;
inline constexpr int ATLASTRACKOFF = 65;
inline constexpr int ARCINFOGRIDSBINARYON = 66;
inline constexpr int ARCINFOGRIDSBINARYOFF = 67;
inline constexpr int ARCINFOGRIDSASCIION = 68;
inline constexpr int ARCINFOGRIDSASCIIOFF = 69;
inline constexpr int ASCIITRACKON = 70;
inline constexpr int ASCIITRACKOFF = 71;
inline constexpr int GRADIENT = 72;
inline constexpr int CAPTUREALL = 73;
inline constexpr int REFERENCEPOINT = 74;
inline constexpr int ARCFLOWOUTPUT = 75;
inline constexpr int MINIMUMSOLVEITERATIONS = 76;
inline constexpr int MAXIMUMSOLVEITERATIONS = 77;
inline constexpr int POTENTIALTOLERANCE = 78;
inline constexpr int LOCALSOLVEITERATIONS = 79;
inline constexpr int RELAX = 80;
inline constexpr int MOMENT = 81;
// "boxof" fits BOXOFELLIPSES too and comes back as ambiguous with number 82, whereas "boxp"
// already selects BOXPARTICLES.
inline constexpr int BOXOFCIRCLES = 82;
inline constexpr int BOXPARTICLES = 83;
inline constexpr int QNORMAL = 84;
inline constexpr int QTANGENTIAL = 85;
inline constexpr int RESISTANCE = 86;
inline constexpr int RIVER = 87;
inline constexpr int JUMPQT = 88;
inline constexpr int DUMM = 89;
inline constexpr int HWELL = 90;
inline constexpr int FORMATTED = 91;
inline constexpr int RESERVOIR = 92;
inline constexpr int SURFERASCIIGRIDS = 93;
// TRANSLATE written in full is also the beginning of TRANSLATEONLY, so `PARSECOMMAND` returns
// false with number 94. Code that accepts this keyword has to look at the number and not just at
// the result.
inline constexpr int TRANSLATE = 94;
inline constexpr int PHREATIC = 95;
inline constexpr int DENSECIRCLES = 96;
inline constexpr int CHECKBOARD = 97;
inline constexpr int VERTICAL = 98;
inline constexpr int RADIAL = 99;
inline constexpr int JUSTANALYZE = 100;
// The lowest of the three keywords that begin with ELLIPTICAL, so that word alone reports 101 as
// an ambiguous match, not the lake or the reservoir.
inline constexpr int ELLIPTICALINHOMOGENEITY = 101;
inline constexpr int PLOTQXQY = 102;
inline constexpr int SURFER = 103;
// The bare words ATLAS and ARCINFO are beginnings of earlier keywords. They give false with the
// numbers 58 and 60, the lowest matches, rather than 104 and 105.
inline constexpr int ATLAS = 104;
inline constexpr int ARCINFO = 105;
inline constexpr int BOXOFELLIPSES = 106;
inline constexpr int REUSE = 107;
inline constexpr int JACOBI = 108;
inline constexpr int CONSTRAINTS = 109;
inline constexpr int COEFFICIENTS = 110;
inline constexpr int RHS = 111;
inline constexpr int FLUXES = 112;
inline constexpr int GAUSS = 113;
inline constexpr int PCG = 114;
inline constexpr int ALLPOINTS = 115;
inline constexpr int LOCALPOINTS = 116;
inline constexpr int ANALYSISFACE = 117;
inline constexpr int ZONEBUDGET = 118;
inline constexpr int A1S = 119;
inline constexpr int Q1S = 120;
inline constexpr int HDWATER = 121;
inline constexpr int OLDSTYLESOLUTION = 122;
inline constexpr int ELLIPTICALLAKE = 123;
inline constexpr int ELLIPTICALRESERVOIR = 124;
// The solve phase in driver.cpp compares the solver setting with the literal 125 to decide on the
// decomposition, so a change of this number must be carried over there.
inline constexpr int SVD = 125;
inline constexpr int WARMSVD = 126;
inline constexpr int SECRETLINE = 127;
inline constexpr int SUPERBLOCKS = 128;
inline constexpr int IMPLICIT = 129;
inline constexpr int EXPLICIT = 130;
// TRANSPORT alone fits five keywords from here on and reports this one, with a false result.
inline constexpr int TRANSPORTONLY = 131;
inline constexpr int SOLVEANDTRANSPORT = 132;
inline constexpr int TRANSPORTGRID = 133;
inline constexpr int TRANSPORTTIME = 134;
inline constexpr int SPECIES = 135;
inline constexpr int TRANSPORTPLOT = 136;
inline constexpr int TRANSPORTTRANSECT = 137;
inline constexpr int POINTSOURCE = 138;
inline constexpr int CONTINUOUS = 139;
inline constexpr int INSTANTANEOUS = 140;
inline constexpr int BTCONLY = 141;
inline constexpr int SOLVEBTC = 142;
// The underscore is part of the name and makes "wr_" sufficient, while "wrp" selects WRPARAMSONLY;
// "wr" alone fits WRITESOLUTIONON as well and reports 34.
inline constexpr int WR_PARAMS = 143;
inline constexpr int WRPARAMSONLY = 144;
inline constexpr int TRAVELTIME = 145;
inline constexpr int AQUIFERTOP = 146;
inline constexpr int FERROWSOLUTION = 147;
inline constexpr int FWSTOSOL = 148;
inline constexpr int SOLTOFWS = 149;
// The last number, equal to `kKeywordCount`. It can be abbreviated no further than TRANSLATEO,
// because anything shorter fits TRANSLATE too.
inline constexpr int TRANSLATEONLY = 150;
}  // namespace kw

// Matches the word at the position against the keyword table. True when exactly one
// keyword starts with the word (case ignored, first 23 characters compared); number is then
// that keyword. False otherwise, with number the lowest-numbered matching keyword, or 0 when
// none matches or the line holds no further word. The position stops on the character that
// ended the word.
bool PARSECOMMAND(std::string_view line, int& position, int& number);

}  // namespace tovel
