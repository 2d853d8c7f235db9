/*
 * Converts a position in degrees on one of three datums to WGS 84 and formats the result.
 * leGrausDatum reads signed decimal degrees from text. deslocaParaWGS84 shifts latitude and
 * longitude by the source ellipsoid's axis and flattening differences and its translation.
 * ConverteDatumWGS84 chains the two and formats each coordinate with formataDecimal.
 */
#include "Datum.h"

#include "Numeros.h"

#include <cmath>

namespace {

// The 15-digit value the stored positions were always computed with; the
// full-precision constant would move the last digits of every result.
constexpr double kPi = 3.14159265358979;

constexpr double kSemiEixoWGS84 = 6378137.0;
constexpr double kInversoAchatamentoWGS84 = 298.257223563;

struct ParametrosDatum {
    double a;          // semi-major axis, metres
    double inversoF;   // inverse flattening
    double dx, dy, dz; // translation to WGS 84, metres
};

// The parameters are static locals, so the returned pointer lasts for the whole program. An
// unknown code gives nullptr.
const ParametrosDatum *parametros(int codDatum)
{
    static const ParametrosDatum sad69{6378160.0, 298.25, -66.87, 4.37, -38.52};
    static const ParametrosDatum corregoAlegre{6378388.0, 297.0, -205.57, 168.77, -4.12};
    static const ParametrosDatum sirgas2000{6378137.0, 298.257222101, 0.478, 0.491, -0.297};
    switch (codDatum) {
    case kDatumSAD69: return &sad69;
    case kDatumCorregoAlegre: return &corregoAlegre;
    case kDatumSIRGAS2000: return &sirgas2000;
    default: return nullptr;
    }
}

// Leading digits of a piece, as a number, and how many there were.
double digitosIniciais(const QString &s, int *quantos)
{
    double v = 0;
    int n = 0;
    // Only ASCII digits count, and the first other character ends the number. Example: "12a" gives
    // 12 with n = 2.
    while (n < s.size() && s.at(n).isDigit() && s.at(n).unicode() < 128) {
        v = v * 10 + (s.at(n).unicode() - '0');
        ++n;
    }
    if (quantos)
        *quantos = n;
    return v;
}

} // namespace

double leGrausDatum(const QString &texto)
{
    QString t = texto.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo || t.startsWith(u'+'))
        t.remove(0, 1);
    // Only "." is a decimal point; a comma ends the whole part. Example: "-12.50" gives whole part
    // 12 and fraction digits "50", so 50 / 10^2 = 0.5 and the result is -12.5.
    const int ponto = t.indexOf(u'.');
    const double inteira = digitosIniciais(ponto < 0 ? t : t.left(ponto), nullptr);
    double fracao = 0;
    if (ponto >= 0) {
        // Anything after a second "." is ignored, so "1.2.3" reads as 1.2.
        const QString digitos = t.mid(ponto + 1).section(u'.', 0, 0);
        int n = 0;
        const double v = digitosIniciais(digitos, &n);
        fracao = v / std::pow(10.0, n);
    }
    const double valor = inteira + fracao;
    return negativo ? -valor : valor;
}

PosicaoGraus deslocaParaWGS84(int codDatum, double latGraus, double lonGraus)
{
    const double phi = latGraus * kPi / 180;
    const double lambda = lonGraus * kPi / 180;
    const ParametrosDatum *p = parametros(codDatum);
    if (!p)
        return {phi * 180 / kPi, lambda * 180 / kPi};

    const double f = 1 / p->inversoF;
    // da and df are the WGS 84 axis and flattening minus the source datum's.
    const double da = kSemiEixoWGS84 - p->a;
    const double df = 1 / kInversoAchatamentoWGS84 - f;
    const double e2 = 2 * f - f * f;
    const double k = 1 / (1 - f);
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double sinLambda = std::sin(lambda);
    const double cosLambda = std::cos(lambda);
    const double w = 1 - e2 * sinPhi * sinPhi;
    const double n = p->a / std::sqrt(w);                 // prime vertical
    const double m = (1 - e2) * p->a / std::sqrt(w * w * w); // meridian

    // Terms added left to right, as the stored positions were computed.
    const double dPhi = ((-p->dx) * sinPhi * cosLambda - p->dy * sinPhi * sinLambda + cosPhi * p->dz
                         + ((n * e2 * sinPhi * cosPhi) / p->a) * da
                         + (n / k + m * k) * df * sinPhi * cosPhi)
                        / m;
    // The longitude shift uses only the x and y translation, divided by the radius of the
    // parallel, n times cos phi.
    const double dLambda = ((-p->dx) * sinLambda + cosLambda * p->dy) / (n * cosPhi);
    return {(dPhi + phi) * 180 / kPi, (dLambda + lambda) * 180 / kPi};
}

void ConverteDatumWGS84(int codDatum, const QString &latitude, const QString &longitude,
                        QString &latitudeWGS84, QString &longitudeWGS84)
{
    const PosicaoGraus r = deslocaParaWGS84(codDatum, leGrausDatum(latitude), leGrausDatum(longitude));
    // Both results are formatted the same way, so latitude and longitude keep one textual form.
    latitudeWGS84 = formataDecimal(r.lat);
    longitudeWGS84 = formataDecimal(r.lon);
}
