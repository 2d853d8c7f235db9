#pragma once
// The mineral-resource window ("Recursos Minerais"): the one resource of an
// outcrop, with its economic status, the concentration types that status
// allows, the situation of its mine or garimpo (and the detail of an
// inactive one), and, while a new resource is entered, its main substance.
// It takes the outcrop window's place and opens the resource's lists, each
// of which takes its place in turn.

#include "LookupCombo.h"
#include "RecordWindow.h"
#include "RegrasRecurso.h"

class EscolhaMostrada;
class LavraRecurso;
class QuadroSubstanciaPrincipal;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmIncluir_Recursos : public RecordWindowT<frmIncluir_Recursos> {
    Q_OBJECT
public:
    frmIncluir_Recursos();

    // "&Ocorrência mineral" of the outcrop window: the resource of the
    // outcrop on screen, shown modeless in the outcrop window's place.
    static void abre();

    // "  Recursos Minerais  "
    QGroupBox *fraRecurso;
    QLineEdit *txtCodRecMin;
    QLineEdit *txtLatitude;
    QLineEdit *txtLongitude;
    LookupCombo *cbOrigem;
    LookupCombo *cbStatus;
    LookupCombo *cbGrauImp;
    LookupCombo *cbLocMina;
    LookupCombo *cbSitMina;
    LookupCombo *cbMinaInat;
    LookupCombo *cbSitGarimpo;
    LookupCombo *cbGarInat;
    QLineEdit *txtCodAflo;
    QLineEdit *txtMet;
    QLineEdit *txtCodBase;
    // " Substância  principal"
    QGroupBox *fraSubstancia;
    LookupCombo *cbSubstancia;
    LookupCombo *cbTipoGenetico;
    LookupCombo *cbImportancia;
    LookupCombo *cbMetGeocron;
    QLineEdit *txtIdaMin;
    // Bar
    QPushButton *cmdOK;
    QPushButton *cmdSubst;
    QPushButton *cmdGeom;
    QPushButton *cmdGanga;
    QPushButton *cmdMetal;
    QPushButton *cmdProcesso;

    // The status code last chosen (0 before any).
    int intStatus = 0;
    // The outcrop's sheet as the outcrop window gave it at load, trimmed;
    // the save writes COD_FOLHA from the outcrop as stored now.
    QString strCodBase;
    void PREENCHE_COMBOS_SUBSTANCIA();
    // The main substance read and checked (its message shown when it is
    // not); the companion of a new resource.
    std::optional<SubstanciaPrincipal> VALIDA_SUBSTANCIA();

    void ligaStatus();
    void cbSitMina_Click();
    void cbSitGarimpo_Click();
    void cmdSubst_Click();
    void cmdGeom_Click();
    void cmdGanga_Click();
    void cmdMetal_Click();
    void cmdProcesso_Click();

    void Novo() override;
    void Cancelar() override;
    bool Confirmar() override;

    // What tests look at.
    bool grupoMinaVisivel() const;
    bool grupoGarimpoVisivel() const;
    int alturaTwips() const { return m_alturaTwips; }

    static constexpr int kAlturaComSubstancia = 8430;
    static constexpr int kAlturaSemSubstancia = 6060;

protected:
    void Form_Load() override;
    bool verificaRegistro() override;
    bool confereExclusao() override;
    void reescreveCabecalho() override;
    void aoMostrar() override;
    void aoHabilitar(bool navegar) override;
    void aoFicarSemRegistro() override;

private:
    void montaTela();
    void declaraCampos();
    // The load step; also run again after a delete.
    void carregaRecurso();
    // The outcrop window's key, coordinates, method and sheet copied in.
    void copiaAfloramento();
    void ajustaAltura(int twips);
    void habilitaListas(bool habilita);
    void abreLista(const std::function<void()> &gancho);

    // What a status choice reads: the concentration types it allows and
    // the inactive details of its mine or garimpo.
    struct LidoDoStatus {
        LookupCombo::Entradas concentracoes, inativos;
    };
    static LidoDoStatus leDoStatus(db::Connection &cn, qint64 status);
    // The status the rest of the frame was last shown for.
    EscolhaMostrada *m_statusMostrado = nullptr;

    LavraRecurso *m_lavra;          // the mine and garimpo groups
    QuadroSubstanciaPrincipal *m_quadroSubstancia;
    QList<QPushButton *> m_listas;  // the five list buttons
    int m_alturaTwips = kAlturaComSubstancia;
};
