#pragma once
// Map sheets of BV_BB_BASE_CARTOGRAFICA (the sheet holding a point at a
// scale, the logged-in user's scale, a sheet's code and international code)
// and the coarse range check of a typed position against Brazil's span.
// No windows: the outcrop window calls these and shows the messages below.

#include "Datum.h"
#include "db/Database.h"

#include <QString>
#include <optional>

// COD_ESCALA of the sheet table.
enum EscalaFolha : int {
    kEscala1000000 = 1,
    kEscala500000 = 2,
    kEscala250000 = 3,
    kEscala100000 = 4,
    kEscala50000 = 5,
};

inline const QString kMsgFolhaForaDoBrasil = QStringLiteral(
    "Atenção! Folha Cartográfica fora dos limites do Brasil. Verifique as coordenadas fornecidas.");
// Shown with the warning icon and the title kTituloAtencao.
inline const QString kMsgCoordenadasInvalidas = QStringLiteral("Coordenadas inválidas para o Brasil!");

// The international code of the sheet of that scale holding the point (signed
// decimal degrees: south and west negative). Bounds are inclusive and each
// pair is read as an interval whichever value is larger; a point on a shared
// edge gets the sheet whose code sorts first. nullopt when none holds it.
std::optional<QString> localizaFolha(db::Connection &cn, int escala, double lat, double lon);

// COD_ESCALA of the user's own sheet (BV_USUARIOS.cod_base, user name
// compared without case); nullopt when the user, the sheet or its scale is
// missing.
std::optional<int> escalaDoUsuario(db::Connection &cn, const QString &usuario);

// International code of the sheet COD_FOLHA; nullopt when there is none.
std::optional<QString> folhaPorCodigo(db::Connection &cn, qint64 codFolha);

// COD_FOLHA of the sheet with that international code (the lowest when the
// table holds it twice); nullopt when there is none.
std::optional<qint64> codigoFolha(db::Connection &cn, const QString &codInternacional);

// The sheet at the user's scale holding a typed position (the texts as
// posicaoDigitada reads them): its international code and COD_FOLHA.
// nullopt when the user has no scale, a text is no number, or no sheet
// holds the position.
struct FolhaDaPosicao {
    QString internacional;
    qint64 codigo = 0;
};
std::optional<FolhaDaPosicao> folhaDaPosicao(db::Connection &cn, const QString &usuario, const QString &latitude,
                                             const QString &longitude, bool norte);

// The typed coordinate texts (unsigned, "," as decimal separator) as a signed
// position: the latitude negative unless north, the longitude always west.
// nullopt when either text is no number.
std::optional<PosicaoGraus> posicaoDigitada(const QString &latitude, const QString &longitude, bool norte);

// Whole degrees of a typed coordinate: the text before its first "," read as a
// whole number. nullopt when that part is empty or not made of digits; a
// number too large for an int comes back as the largest int (so it is
// rejected, never wrapped).
std::optional<int> grausInteiros(const QString &textoDigitado);

enum class CoordenadaRejeitada { Nenhuma, Latitude, Longitude };

// Range check in whole degrees: north 0 to 6, south 0 to 34, west 34 to 74,
// bounds inclusive. The latitude is tested first; a rejected latitude ends
// the check.
CoordenadaRejeitada verificaCoordenadas(bool norte, int grausLatitude, int grausLongitude);
