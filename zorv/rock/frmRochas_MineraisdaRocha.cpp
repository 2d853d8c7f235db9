#include "frmRochas_MineraisdaRocha.h"

#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"

#include <QSignalBlocker>
#include <optional>

frmRochas_MineraisdaRocha::frmRochas_MineraisdaRocha()
    : EditorDoHubT(QStringLiteral("frmRochas_MineraisdaRocha"),
                   daRocha({.titulo = QStringLiteral("Cadastrar Mineral"),
                            .tipo = QStringLiteral("Mineral"),
                            .feminino = false,
                            .quadro = QStringLiteral(" Mineral  "),
                            .tabela = QStringLiteral("BV_ROCHA_X_MINERAIS"),
                            .chave = QStringLiteral("COD_RX_X_MINERAL_TEMP"),
                            .fraseGravar = frase::inclusao,
                            .apagarOculto = true}))
{
    combo(cbMinerais, QStringLiteral("cbMinerais"), QStringLiteral("Mineral* :"), LookupCombo::Digitavel,
          QStringLiteral("COD_MINERAL"),
          {QStringLiteral("BB_MINERAL"), QStringLiteral("COD_MINERAL"), QStringLiteral("DES_MINERAL")})
        .obrigatorio(QStringLiteral("MINERAL"));
    gravaDono();
}

void frmRochas_MineraisdaRocha::antesDeEditar(bool novo)
{
    // The rock's minerals, read with the switch of mode (the edited row's
    // own left in): given up, the window stays as it was.
    const qint64 exceto = novo ? 0 : chaveAtual();
    m_daRocha.le([this, exceto] {
        QList<qint64> minerais;
        db::Statement st = cnPrincipal.query(
            QStringLiteral("SELECT COD_RX_X_MINERAL_TEMP, COD_MINERAL FROM BV_ROCHA_X_MINERAIS "
                           "WHERE COD_ROCHA_TEMP = ?1 ORDER BY COD_RX_X_MINERAL_TEMP"),
            {dono()});
        while (st.next())
            if (!st.isNull(1) && st.int64(0) != exceto)
                minerais << st.int64(1);
        return minerais;
    });
}

void frmRochas_MineraisdaRocha::aoEditar(bool)
{
    const QString mostrado = cbMinerais->currentText();
    const bool tinhaEscolha = cbMinerais->escolhido();
    // Taken out of the list; failed, the list stays whole and the window
    // usable.
    m_daRocha.mostra(
        [this](const QList<qint64> &daRocha) {
            const QSignalBlocker bloqueio(cbMinerais);
            for (const qint64 mineral : daRocha)
                if (const int i = cbMinerais->findData(mineral); i >= 0)
                    cbMinerais->removeItem(i);
        },
        contaFalha(frase::cargaDados));
    // Removing entries moves the current one: show again what was shown,
    // chosen only while its entry is still listed.
    const int i = tinhaEscolha ? cbMinerais->findText(mostrado, Qt::MatchExactly) : -1;
    cbMinerais->setCurrentIndex(i);
    if (i < 0)
        cbMinerais->setEditText(mostrado);
}
