#include "RegistroAfloramento.h"

#include "Auxiliares.h"
#include "frmAfloramento.h"
#include "frmGeologo.h"
#include "JanelaPrincipal.h"

#include <QLineEdit>
#include <stdexcept>

void registraJanelasAfloramento()
{
    GanchosPrincipal &g = ganchosPrincipal();
    g.mostraAfloramento = [](qint64 pk) {
        // One outcrop at a time: a window left loaded goes first.
        if (frmAfloramento *a = Forms::loaded<frmAfloramento>()) {
            a->unload();
            if (Forms::isLoaded<frmAfloramento>())
                return false; // kept, with what was typed in it, on the user's word
        }
        frmAfloramento::acao = -1;
        frmAfloramento::pk = pk;
        frmAfloramento &a = Forms::get<frmAfloramento>();
        a.mostra();
        return !a.naoLida() && a.isVisible();
    };
    g.mostraGeologo = [](qint64 pk, bool existente) {
        // An outcrop whose load gave up waiting never opened: no geologist
        // to confirm for it.
        const frmAfloramento *aberto = Forms::loaded<frmAfloramento>();
        if (!aberto || aberto->naoLida())
            return;
        if (existente) {
            frmGeologo::flagInserir = true;
            frmGeologo::pk = pk;
        } else {
            frmGeologo::acao = -1;
            frmGeologo::pk = -1;
        }
        // Its load gave up: as its "Cancela&r", with a word of why.
        frmGeologo &g = Forms::get<frmGeologo>();
        if (!g.mostraModal())
            frmGeologo::desisteDoAfloramento(g.naoLidaNoLimite());
    };
    setFonteAfloramentoAtual([] {
        frmAfloramento *a = Forms::loaded<frmAfloramento>();
        if (!a)
            throw std::runtime_error("janela de afloramento não carregada");
        AfloramentoAtual atual{frmAfloramento::pk, a->txtToponimia->text(), a->txtCodBrelvo->text()};
        atual.folha = a->folhaAtual();
        atual.latitude = a->txtLatitude->text();
        atual.longitude = a->txtLongitude->text();
        atual.metodo = a->cbMet->escolhido() ? QString::number(a->cbMet->codigo()) : QString();
        return atual;
    });
}
