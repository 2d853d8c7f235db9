#pragma once
// Datum shift to WGS 84: the standard Molodensky transformation at ellipsoidal
// height 0. Pure computation: no database, no window, no message.

#include <QString>

// COD_DATUM of BB_DATUM.
enum CodigoDatum : int {
    kDatumSAD69 = 1,          // South American 1969 ellipsoid
    kDatumCorregoAlegre = 2,  // International 1924
    kDatumWGS84 = 3,          // already WGS 84: not shifted
    kDatumSIRGAS2000 = 4,     // GRS 80
};

struct PosicaoGraus {
    double lat = 0;
    double lon = 0;
};

// Reads a coordinate as the save writes it ("-15.5", "-0.25", "-15"): the
// piece before the first "." is the whole part, the digits of the second
// piece the fraction (pieces after a second "." are ignored), and the text's
// sign applies also when the whole part is 0.
double leGrausDatum(const QString &texto);

// The shifted position in decimal degrees. Codes other than 1, 2 and 4 (3 and
// unknown codes) come back unshifted, only converted to radians and back.
PosicaoGraus deslocaParaWGS84(int codDatum, double latGraus, double lonGraus);

// The save's entry point: reads both texts, shifts them and writes the results
// with formataDecimal (15 significant digits, "," as decimal separator).
void ConverteDatumWGS84(int codDatum, const QString &latitude, const QString &longitude,
                        QString &latitudeWGS84, QString &longitudeWGS84);
