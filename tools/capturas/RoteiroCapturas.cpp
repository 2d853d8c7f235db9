/*
 * Drives the program's windows along a fixed road, as a user would, and takes a picture of each
 * window listed in kCapturas (for the manual) or kRevisao. percorreRoteiro answers every message
 * box through CaixasRespondidas, registers the record windows, and gives Roteiro a picture
 * function that refuses a picture when the window's objectName differs from the listed one.
 * Roteiro::percorre goes from the splash screens and login through stored outcrops to the export,
 * opening each window through PasseioJanelas. Listed pictures never taken are reported as
 * failures, and all forms are then discarded.
 */
#include "RoteiroCapturas.h"

#include "PasseioJanelas.h"

#include "Form.h"
#include "Grid.h"
#include "HubWindow.h"
#include "ListWindow.h"
#include "RecordWindow.h"
#include "LookupCombo.h"
#include "Mensagens.h"
#include "PastaPrograma.h"
#include "RegistroAfloramento.h"
#include "RegistroExportacao.h"
#include "RegistroMicroscopia.h"
#include "RegistroMineral.h"
#include "RegistroOcorrencia.h"
#include "RegistroPetrografia.h"
#include "RegistroRocha.h"
#include "RegistroSubstancia.h"
#include "frmAfloramento.h"
#include "frmClasPetro.h"
#include "frmContato.h"
#include "frmEstruturas.h"
#include "frmExporta.h"
#include "frmGeologo.h"
#include "frmIlustracoes.h"
#include "NavegadorFotos.h"
#include "frmIncluir_Meso.h"
#include "frmIncluir_Petro.h"
#include "frmIncluir_Recursos.h"
#include "frmIncluir_Rochas.h"
#include "frmIncluir_Substancia.h"
#include "frmLogin.h"
#include "frmMain.h"
#include "frmMicro_Complementos.h"
#include "frmMicro_Ilustracao.h"
#include "frmMicro_Minerais.h"
#include "frmMineral_Complementos.h"
#include "frmRochas.h"
#include "frmRochas_AmostrasColetadas.h"
#include "frmRochas_Complementos.h"
#include "frmSubs_Complementos.h"
#include "frmSubstancia.h"
#include "frmAtualizaBrelvo.h"
#include "frmSplash.h"
#include "frmSplash_Inicial.h"

#include <QPushButton>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <memory>

namespace {

using namespace passeio;

// Each pair is the picture's file name and the objectName the window must have when the picture is
// taken; the wrapper in percorreRoteiro refuses a mismatch, and an entry never taken is reported.
// Two files may name the same window, as afloramento-novo.png and afloramento.png both do.
const QList<Captura> kCapturas{
    {QStringLiteral("login.png"), QStringLiteral("frmLogin")},
    {QStringLiteral("principal.png"), QStringLiteral("frmMain")},
    {QStringLiteral("geologo.png"), QStringLiteral("frmGeologo")},
    {QStringLiteral("afloramento-novo.png"), QStringLiteral("frmAfloramento")},
    {QStringLiteral("afloramento.png"), QStringLiteral("frmAfloramento")},
    {QStringLiteral("contatos.png"), QStringLiteral("frmContato")},
    {QStringLiteral("contato.png"), QStringLiteral("frmIncluir_Contato")},
    {QStringLiteral("estruturas.png"), QStringLiteral("frmIncluir_Estruturas")},
    {QStringLiteral("ilustracao.png"), QStringLiteral("frmIncluir_Ilustracao")},
    {QStringLiteral("recurso.png"), QStringLiteral("frmIncluir_Recursos")},
    {QStringLiteral("substancias.png"), QStringLiteral("frmSubstancia")},
    {QStringLiteral("substancia.png"), QStringLiteral("frmIncluir_Substancia")},
    {QStringLiteral("complementos-substancia.png"), QStringLiteral("frmSubs_Complementos")},
    {QStringLiteral("rochas.png"), QStringLiteral("frmRochas")},
    {QStringLiteral("rocha.png"), QStringLiteral("frmIncluir_Rochas")},
    {QStringLiteral("complementos-rocha.png"), QStringLiteral("frmRochas_Complementos")},
    {QStringLiteral("amostra.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("registro-petrografico.png"), QStringLiteral("frmIncluir_Petro")},
    {QStringLiteral("mesoscopia.png"), QStringLiteral("frmIncluir_Meso")},
    {QStringLiteral("lamina.png"), QStringLiteral("frmClasPetro")},
    {QStringLiteral("microscopia.png"), QStringLiteral("frmMicro_Complementos")},
    {QStringLiteral("fotomicrografia.png"), QStringLiteral("frmMicro_Ilustracao")},
    {QStringLiteral("mineral-lamina.png"), QStringLiteral("frmMicro_Minerais")},
    {QStringLiteral("caracteristicas-mineral.png"), QStringLiteral("frmMineral_Complementos")},
    {QStringLiteral("exportar.png"), QStringLiteral("frmExporta")},
};

// Pictures for review, not for the manual: every record of the lists the
// road passes, as a user opens it, in help/capturas/revisao/.
const QList<Captura> kRevisao{
    {QStringLiteral("revisao/splash-inicial.png"), QStringLiteral("frmSplash_Inicial")},
    {QStringLiteral("revisao/splash-espera.png"), QStringLiteral("frmSplash")},
    {QStringLiteral("revisao/atualizador.png"), QStringLiteral("frmAtualizaBrelvo")},
    {QStringLiteral("revisao/principal-pesquisa.png"), QStringLiteral("frmMain")},
    {QStringLiteral("revisao/AR-0001-frmContato.png"), QStringLiteral("frmContato")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Contato-novo.png"), QStringLiteral("frmIncluir_Contato")},
    {QStringLiteral("revisao/AR-0001-frmEstruturas.png"), QStringLiteral("frmEstruturas")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Estruturas-novo.png"), QStringLiteral("frmIncluir_Estruturas")},
    {QStringLiteral("revisao/AR-0001-frmIlustracoes.png"), QStringLiteral("frmIlustracoes")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Ilustracao-novo.png"), QStringLiteral("frmIncluir_Ilustracao")},
    {QStringLiteral("revisao/AR-0001-frmGeom.png"), QStringLiteral("frmGeom")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Geom.png"), QStringLiteral("frmIncluir_Geom")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Geom-novo.png"), QStringLiteral("frmIncluir_Geom")},
    {QStringLiteral("revisao/AR-0001-frmGanga.png"), QStringLiteral("frmGanga")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Ganga.png"), QStringLiteral("frmIncluir_Ganga")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Ganga-novo.png"), QStringLiteral("frmIncluir_Ganga")},
    {QStringLiteral("revisao/AR-0001-frmMetalog.png"), QStringLiteral("frmMetalog")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Metalog.png"), QStringLiteral("frmIncluir_Metalog")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Metalog-novo.png"), QStringLiteral("frmIncluir_Metalog")},
    {QStringLiteral("revisao/AR-0001-frmSubstancia.png"), QStringLiteral("frmSubstancia")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Substancia.png"), QStringLiteral("frmIncluir_Substancia")},
    {QStringLiteral("revisao/AR-0001-frmIncluir_Substancia-novo.png"), QStringLiteral("frmIncluir_Substancia")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Complementos.png"), QStringLiteral("frmSubs_Complementos")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Reserva.png"), QStringLiteral("frmSubs_Reserva")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Reserva-frmReser_Teor.png"), QStringLiteral("frmReser_Teor")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Reserva-novo.png"), QStringLiteral("frmSubs_Reserva")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Lavra.png"), QStringLiteral("frmSubs_Lavra")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Lavra-novo.png"), QStringLiteral("frmSubs_Lavra")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Encaixante.png"), QStringLiteral("frmSubs_Encaixante")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Encaixante-novo.png"), QStringLiteral("frmSubs_Encaixante")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Classe.png"), QStringLiteral("frmSubs_Classe")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Classe-novo.png"), QStringLiteral("frmSubs_Classe")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Estrut.png"), QStringLiteral("frmSubs_Estrut")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Estrut-novo.png"), QStringLiteral("frmSubs_Estrut")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Textura.png"), QStringLiteral("frmSubs_Textura")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Textura-novo.png"), QStringLiteral("frmSubs_Textura")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Hidrotermal.png"), QStringLiteral("frmSubs_Hidrotermal")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Hidrotermal-novo.png"), QStringLiteral("frmSubs_Hidrotermal")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Producao.png"), QStringLiteral("frmSubs_Producao")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Producao-frmProd_Teor.png"), QStringLiteral("frmProd_Teor")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Producao-novo.png"), QStringLiteral("frmSubs_Producao")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Hospedeira.png"), QStringLiteral("frmSubs_Hospedeira")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Hospedeira-novo.png"), QStringLiteral("frmSubs_Hospedeira")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Assoc.png"), QStringLiteral("frmSubs_Assoc")},
    {QStringLiteral("revisao/minerio-de-ferro-frmSubs_Assoc-novo.png"), QStringLiteral("frmSubs_Assoc")},
    {QStringLiteral("revisao/granito-frmRochas_Complementos.png"), QStringLiteral("frmRochas_Complementos")},
    {QStringLiteral("revisao/granito-frmRochas_AmostrasColetadas.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/granito-frmRochas_AmostrasColetadas-frmRochas_AnaliseAmostra.png"), QStringLiteral("frmRochas_AnaliseAmostra")},
    {QStringLiteral("revisao/granito-frmRochas_AmostrasColetadas-novo.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/granito-frmRochas_TexturasdaRocha.png"), QStringLiteral("frmRochas_TexturasdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_TexturasdaRocha-novo.png"), QStringLiteral("frmRochas_TexturasdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_EstruturasdaRocha.png"), QStringLiteral("frmRochas_EstruturasdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_EstruturasdaRocha-novo.png"), QStringLiteral("frmRochas_EstruturasdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_AlteracoesdaRocha.png"), QStringLiteral("frmRochas_AlteracoesdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_AlteracoesdaRocha-novo.png"), QStringLiteral("frmRochas_AlteracoesdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_MineraisdaRocha.png"), QStringLiteral("frmRochas_MineraisdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_MineraisdaRocha-novo.png"), QStringLiteral("frmRochas_MineraisdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_EnclavesdaRocha.png"), QStringLiteral("frmRochas_EnclavesdaRocha")},
    {QStringLiteral("revisao/granito-frmRochas_EnclavesdaRocha-novo.png"), QStringLiteral("frmRochas_EnclavesdaRocha")},
    {QStringLiteral("revisao/recurso-novo.png"), QStringLiteral("frmIncluir_Recursos")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_Complementos.png"), QStringLiteral("frmRochas_Complementos")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_AmostrasColetadas.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_AmostrasColetadas-frmRochas_AnaliseAmostra.png"), QStringLiteral("frmRochas_AnaliseAmostra")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_AmostrasColetadas-novo.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_TexturasdaRocha-novo.png"), QStringLiteral("frmRochas_TexturasdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_EstruturasdaRocha.png"), QStringLiteral("frmRochas_EstruturasdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_EstruturasdaRocha-novo.png"), QStringLiteral("frmRochas_EstruturasdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_AlteracoesdaRocha-novo.png"), QStringLiteral("frmRochas_AlteracoesdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_MineraisdaRocha-novo.png"), QStringLiteral("frmRochas_MineraisdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_Sedimentares.png"), QStringLiteral("frmRochas_Sedimentares")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_MarcaOndulada.png"), QStringLiteral("frmRochas_MarcaOndulada")},
    {QStringLiteral("revisao/AR-0005-rocha1-frmRochas_MarcaOndulada-novo.png"), QStringLiteral("frmRochas_MarcaOndulada")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_Complementos.png"), QStringLiteral("frmRochas_Complementos")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_AmostrasColetadas.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_AmostrasColetadas-frmRochas_AnaliseAmostra.png"), QStringLiteral("frmRochas_AnaliseAmostra")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_AmostrasColetadas-novo.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_TexturasdaRocha-novo.png"), QStringLiteral("frmRochas_TexturasdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_EstruturasdaRocha-novo.png"), QStringLiteral("frmRochas_EstruturasdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_AlteracoesdaRocha-novo.png"), QStringLiteral("frmRochas_AlteracoesdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_MineraisdaRocha-novo.png"), QStringLiteral("frmRochas_MineraisdaRocha")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_Sedimentares-novo.png"), QStringLiteral("frmRochas_Sedimentares")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_Fragmentarias.png"), QStringLiteral("frmRochas_Fragmentarias")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_Fragmentarias-frmRochas_ComposicaoFragmentos.png"), QStringLiteral("frmRochas_ComposicaoFragmentos")},
    {QStringLiteral("revisao/AR-0005-rocha2-frmRochas_MarcaOndulada-novo.png"), QStringLiteral("frmRochas_MarcaOndulada")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_Complementos.png"), QStringLiteral("frmRochas_Complementos")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_AmostrasColetadas.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_AmostrasColetadas-frmRochas_AnaliseAmostra.png"), QStringLiteral("frmRochas_AnaliseAmostra")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_AmostrasColetadas-novo.png"), QStringLiteral("frmRochas_AmostrasColetadas")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_TexturasdaRocha-novo.png"), QStringLiteral("frmRochas_TexturasdaRocha")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_EstruturasdaRocha-novo.png"), QStringLiteral("frmRochas_EstruturasdaRocha")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_AlteracoesdaRocha-novo.png"), QStringLiteral("frmRochas_AlteracoesdaRocha")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_MineraisdaRocha.png"), QStringLiteral("frmRochas_MineraisdaRocha")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_MineraisdaRocha-novo.png"), QStringLiteral("frmRochas_MineraisdaRocha")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_EnclavesdaRocha.png"), QStringLiteral("frmRochas_EnclavesdaRocha")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_EnclavesdaRocha-novo.png"), QStringLiteral("frmRochas_EnclavesdaRocha")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_Metamorfismos.png"), QStringLiteral("frmRochas_Metamorfismos")},
    {QStringLiteral("revisao/JS-0002-rocha1-frmRochas_Metamorfismos-novo.png"), QStringLiteral("frmRochas_Metamorfismos")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Complementos.png"), QStringLiteral("frmMicro_Complementos")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_FragGrao-novo.png"), QStringLiteral("frmMicro_FragGrao")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Textura.png"), QStringLiteral("frmMicro_Textura")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Textura-novo.png"), QStringLiteral("frmMicro_Textura")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Estrut.png"), QStringLiteral("frmMicro_Estrut")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Estrut-novo.png"), QStringLiteral("frmMicro_Estrut")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Deform-novo.png"), QStringLiteral("frmMicro_Deform")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Hidrotermal-novo.png"), QStringLiteral("frmMicro_Hidrotermal")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Petrogenese.png"), QStringLiteral("frmMicro_Petrogenese")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Petrogenese-novo.png"), QStringLiteral("frmMicro_Petrogenese")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Minerais.png"), QStringLiteral("frmMicro_Minerais")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Minerais-novo.png"), QStringLiteral("frmMicro_Minerais")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Ilustracao.png"), QStringLiteral("frmMicro_Ilustracao")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Ilustracao-novo.png"), QStringLiteral("frmMicro_Ilustracao")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Metamorfismo.png"), QStringLiteral("frmMicro_Metamorfismo")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Metamorfismo-novo.png"), QStringLiteral("frmMicro_Metamorfismo")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_Sedimentar-novo.png"), QStringLiteral("frmMicro_Sedimentar")},
    {QStringLiteral("revisao/JS-0002-A-frmMicro_FragMatriz-novo.png"), QStringLiteral("frmMicro_FragMatriz")},
    {QStringLiteral("revisao/JS-0002-A-frmClassificacao.png"), QStringLiteral("frmClassificacao")},
    {QStringLiteral("revisao/JS-0002-A-frmClassificacao-novo.png"), QStringLiteral("frmClassificacao")},
    {QStringLiteral("revisao/JS-0002-A-deformacao-frmIncluir_MicroDefMineral.png"), QStringLiteral("frmIncluir_MicroDefMineral")},
    {QStringLiteral("revisao/JS-0002-A-deformacao-frmMicroDefMineral-novo.png"), QStringLiteral("frmMicroDefMineral")},
    {QStringLiteral("revisao/JS-0002-A-sedimentar-frmIncluir_MicroFragMatriz2.png"), QStringLiteral("frmIncluir_MicroFragMatriz2")},
    {QStringLiteral("revisao/JS-0002-A-sedimentar-frmMicroFragMatriz2-novo.png"), QStringLiteral("frmMicroFragMatriz2")},
    {QStringLiteral("revisao/JS-0002-A-matriz-frmIncluir_MicroFragMatriz.png"), QStringLiteral("frmIncluir_MicroFragMatriz")},
    {QStringLiteral("revisao/JS-0002-A-matriz-frmMicroFragMatriz-novo.png"), QStringLiteral("frmMicroFragMatriz")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Complementos.png"), QStringLiteral("frmMineral_Complementos")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Inclusao-novo.png"), QStringLiteral("frmMineral_Inclusao")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Forma.png"), QStringLiteral("frmMineral_Forma")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Forma-novo.png"), QStringLiteral("frmMineral_Forma")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Substituicao-novo.png"), QStringLiteral("frmMineral_Substituicao")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Fenotipo-novo.png"), QStringLiteral("frmMineral_Fenotipo")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Intercres.png"), QStringLiteral("frmMineral_Intercres")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Intercres-novo.png"), QStringLiteral("frmMineral_Intercres")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Alteracao.png"), QStringLiteral("frmMineral_Alteracao")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Alteracao-novo.png"), QStringLiteral("frmMineral_Alteracao")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Feldspato.png"), QStringLiteral("frmMineral_Feldspato")},
    {QStringLiteral("revisao/plagioclasio-frmMineral_Feldspato-novo.png"), QStringLiteral("frmMineral_Feldspato")},
};

// Answers every box OK and keeps its text: the road must not stop on a
// box nobody is there to close.
class CaixasRespondidas : public MessageSink {
public:
    // Installs itself as the message sink on construction and puts the previous sink back on
    // destruction, so boxes are answered only while it lives; each box's text is appended to the
    // list it was given.
    explicit CaixasRespondidas(QStringList *textos) : m_textos(textos) { m_anterior = setMessageSink(this); }
    ~CaixasRespondidas() override { setMessageSink(m_anterior); }
    MsgResposta mostra(const MsgPedido &p) override
    {
        *m_textos << p.texto;
        // A Yes/No box is answered Yes, so offers along the road are accepted; any other box gets
        // OK.
        return p.botoes == MsgBotoes::SimNao ? MsgResposta::Sim : MsgResposta::Ok;
    }

private:
    QStringList *m_textos;
    MessageSink *m_anterior = nullptr;
};

// Holds the checking picture function, the optional per-record visit and the PasseioJanelas that
// opens the windows; percorre runs the whole road on one instance.
class Roteiro {
public:
    Roteiro(const std::function<void(const QString &, QWidget *)> &foto, ResultadoRoteiro *r,
            std::function<void(QWidget *)> visita)
        : m_foto(foto), m_r(r), m_visita(std::move(visita))
    {
    }

    // processEvents comes first, so pending updates (text just set, a combo changed, a list
    // refilled) are handled before the picture is taken.
    void foto(const QString &arquivo, QWidget *janela)
    {
        QApplication::processEvents();
        m_foto(arquivo, janela);
    }

    // Review pictures: a list, each of its rows' record (the first row, and
    // a new one), and the details those records list.
    void revisaLista(ListWindow *l, const QString &prefixo);
    void revisaHub(HubWindow *h, const QString &prefixo);
    void revisaRegistro(Form *f, const QString &arquivo);
    // A new row of a hub's list stored on the way (each combo named set to
    // its last entry), for the list that the record's own button opens.
    void detalheDeNovo(HubWindow *h, int lista, const QStringList &combos, const QString &botao, const QString &prefixo);
    // The whole road: inicio, login, main window, outcrops, export; it returns early when the
    // login does not reach a visible main window.
    void percorre();
    // The windows before the login are shown by hand, one at a time, not by a real start.
    void inicio();

private:
    void afloramentoNovo(frmMain *principal);
    frmAfloramento *abreAfloramento(frmMain *principal, const QString &campo);
    void filhosDoAfloramento(frmAfloramento *a);
    void ocorrencia(frmAfloramento *a);
    void rochas(frmAfloramento *a, const QString &rocha, bool petrografia);
    void complementosDasRochas(frmAfloramento *a, const QString &prefixo);
    void petrografia(frmIncluir_Rochas *rocha);
    void exportacao(frmMain *principal);

    // The wrapper from percorreRoteiro, which checks the window's name before the real picture is
    // taken.
    std::function<void(const QString &, QWidget *)> m_foto;
    ResultadoRoteiro *m_r;
    // Called on each record visited; may be empty, and visita() then does nothing.
    std::function<void(QWidget *)> m_visita;
    passeio::PasseioJanelas m_passeio;
    // A stored row's record, handed to the visit when there is one.
    void visita(QWidget *registro)
    {
        // Only a visible record is visited; a record that is already closed is skipped.
        if (m_visita && registro && registro->isVisible())
            m_visita(registro);
    }
};

// A record and, one level down, the record of the first row of each list it
// shows (a production's grades, a fragmentary rock's fragments).
void Roteiro::revisaRegistro(Form *f, const QString &arquivo)
{
    foto(arquivo, f);
    // base is the picture name without ".png": "revisao/minerio-de-ferro-frmSubs_Reserva.png"
    // gives "revisao/minerio-de-ferro-frmSubs_Reserva", and a detail opened from its list then
    // becomes "...-frmSubs_Reserva-frmReser_Teor.png".
    const QString base = arquivo.chopped(4);
    for (Grid *g : f->findChildren<Grid *>()) {
        // rows() < 2 leaves no row 1 to double-click; hidden or disabled grids are skipped as
        // well.
        if (!g->isVisible() || !g->isEnabled() || g->rows() < 2)
            continue;
        m_passeio.comNova([&] { duploClique(g, 1); }, [&](Form *d) {
            // The visit runs code from outside this file; the QPointer becomes null if the detail
            // is destroyed, and fecha is then skipped.
            QPointer<Form> e(d);
            foto(base + QLatin1Char('-') + d->objectName() + QStringLiteral(".png"), d);
            visita(d);
            if (e)
                fecha(e);
        }, 3000);
    }
    // The record itself is visited last, after each of its details has been opened and closed.
    visita(f);
}

void Roteiro::revisaLista(ListWindow *l, const QString &prefixo)
{
    // Names are "revisao/<prefixo>-<objectName>.png": prefix AR-0001 and the list frmContato give
    // "revisao/AR-0001-frmContato.png".
    const QString base = QStringLiteral("revisao/") + prefixo + QLatin1Char('-');
    foto(base + l->objectName() + QStringLiteral(".png"), l);
    // The first stored row's record goes through revisaRegistro, so its own lists' first rows are
    // pictured too; a list without a row 1 has none.
    if (l->grid->rows() > 1)
        m_passeio.comNova([&] { duploClique(l->grid, 1); }, [&](Form *r) {
            QPointer<Form> g(r);
            revisaRegistro(r, base + r->objectName() + QStringLiteral(".png"));
            if (g)
                fecha(g);
        });
    // Checked after the record, since the list must still be visible and its include button
    // usable; the new record is named with "-novo", e.g.
    // "revisao/AR-0001-frmIncluir_Contato-novo.png", and closed at once.
    if (l->isVisible() && l->cmdIncluir->isVisible() && l->cmdIncluir->isEnabled())
        m_passeio.comNova([&] { clica(l->cmdIncluir); }, [&](Form *r) {
            foto(base + r->objectName() + QStringLiteral("-novo.png"), r);
            fecha(r);
        });
}

void Roteiro::detalheDeNovo(HubWindow *h, int lista, const QStringList &combos, const QString &botao,
                            const QString &prefixo)
{
    // The panel is picked by index; callers pass the hub's named panels such as
    // frmMicro_Complementos::Deformacao.
    HubWindow::Painel &p = h->painel(lista);
    // With the include button hidden or disabled there is no new row, and nothing is pictured for
    // this panel.
    if (!p.cmdIncluir->isVisible() || !p.cmdIncluir->isEnabled())
        return;
    m_passeio.comNova([&] { clica(p.cmdIncluir); }, [&](Form *f) {
        auto *r = qobject_cast<RecordWindow *>(f);
        // Each named combo takes its last entry (index count() - 1; an empty combo gets -1, no
        // selection); a name not found on the record is skipped.
        for (const QString &nome : combos)
            if (auto *c = f->findChild<QComboBox *>(nome))
                c->setCurrentIndex(c->count() - 1);
        // Only a RecordWindow has cmdSalvar; the save comes before the detail button, so the
        // detail opens for a stored row.
        if (r)
            clica(r->cmdSalvar);
        // The window behind the named button goes through revisaLista when it is a list, else gets
        // one picture, under the given prefix, e.g.
        // "revisao/JS-0002-A-deformacao-<objectName>.png"; either way it is closed after.
        m_passeio.comNova([&] { clica(f->findChild<QPushButton *>(botao)); }, [&](Form *d) {
            if (auto *l = qobject_cast<ListWindow *>(d))
                revisaLista(l, prefixo);
            else
                foto(QStringLiteral("revisao/") + prefixo + QLatin1Char('-') + d->objectName() + QStringLiteral(".png"), d);
            fecha(d);
        });
        // As in revisaRegistro, the record is closed only if the visit has left it alive.
        QPointer<Form> g(f);
        visita(f);
        if (g)
            fecha(g);
    });
}

void Roteiro::revisaHub(HubWindow *h, const QString &prefixo)
{
    // Same naming as revisaLista: prefix minerio-de-ferro and the hub frmSubs_Complementos give
    // "revisao/minerio-de-ferro-frmSubs_Complementos.png".
    const QString base = QStringLiteral("revisao/") + prefixo + QLatin1Char('-');
    foto(base + h->objectName() + QStringLiteral(".png"), h);
    for (int i = 0; i < h->listas(); ++i) {
        HubWindow::Painel &p = h->painel(i);
        // A disabled or hidden panel gives neither a row's record nor a new one.
        if (!p.grid->isEnabled() || !p.grid->isVisible())
            continue;
        // A panel gives its first row's record, through revisaRegistro, and, when its include
        // button is usable, a new record: for frmSubs_Reserva these are "...-frmSubs_Reserva.png"
        // and "...-frmSubs_Reserva-novo.png".
        if (p.grid->rows() > 1)
            m_passeio.comNova([&] { duploClique(p.grid, 1); }, [&](Form *r) {
                QPointer<Form> g(r);
                revisaRegistro(r, base + r->objectName() + QStringLiteral(".png"));
                if (g)
                    fecha(g);
            });
        if (p.cmdIncluir->isVisible() && p.cmdIncluir->isEnabled())
            m_passeio.comNova([&] { clica(p.cmdIncluir); }, [&](Form *r) {
                foto(base + r->objectName() + QStringLiteral("-novo.png"), r);
                fecha(r);
            });
    }
}

// What comes before the login: the splash of the start, the splash of a new
// version's steps waiting, and the updater halfway through its download.
void Roteiro::inicio()
{
    // Each splash is shown, pictured and unloaded in turn, so none stays on screen under the next
    // window or the login.
    frmSplash_Inicial &inicial = Forms::get<frmSplash_Inicial>();
    inicial.mostra();
    foto(QStringLiteral("revisao/splash-inicial.png"), &inicial);
    inicial.unload();
    frmSplash &splash = Forms::get<frmSplash>();
    splash.mostra();
    splash.modoEspera();
    foto(QStringLiteral("revisao/splash-espera.png"), &splash);
    splash.unload();
    // The updater's window is built on the stack over the program's update_brelvo folder; nothing
    // is downloaded, and the progress is set by hand to 3 MiB received of an 8 MiB file.
    frmAtualizaBrelvo atualizador(caminhoPrograma(QStringLiteral("update_brelvo")));
    atualizador.show();
    atualizador.iniciaArquivo(8 * 1024 * 1024);
    atualizador.progresso(3 * 1024 * 1024, 8 * 1024 * 1024);
    foto(QStringLiteral("revisao/atualizador.png"), &atualizador);
    // Hidden, not unloaded: it is a local object and is destroyed when inicio returns.
    atualizador.hide();
}

void Roteiro::percorre()
{
    inicio();
    // The login's fields are filled and pictured before OK is clicked.
    frmLogin &login = Forms::get<frmLogin>();
    login.mostra();
    login.txtUserName->setText(QStringLiteral("DEMO"));
    login.txtPassword->setText(QStringLiteral("demo"));
    foto(QStringLiteral("login.png"), &login);
    clica(login.cmdOK);
    frmMain *principal = Forms::loaded<frmMain>();
    // A login that does not reach a visible main window ends the road; percorreRoteiro then
    // reports each picture not yet taken as not opened.
    if (!principal || !principal->isVisible())
        return;
    foto(QStringLiteral("principal.png"), principal);
    // A search for "AR" gives the main window's search picture; clearing the field and clicking
    // cmdLocalizarTudo afterwards bring the full list back for the outcrops looked up next.
    principal->txtPesqAflo->setText(QStringLiteral("AR"));
    clica(principal->cmdPesquisar);
    foto(QStringLiteral("revisao/principal-pesquisa.png"), principal);
    principal->txtPesqAflo->clear();
    clica(principal->cmdLocalizarTudo);

    // The order: a new outcrop given up, AR-0001 with its lists and resource, AR-0006's granite
    // and its resource still to be made, AR-0005's and JS-0002's rock complements, then JS-0002's
    // gneiss petrography.
    afloramentoNovo(principal);
    // abreAfloramento returns null when the outcrop cannot be found or its window does not show,
    // and that outcrop's pictures are then missing from the result.
    if (frmAfloramento *a = abreAfloramento(principal, QStringLiteral("AR-0001"))) {
        foto(QStringLiteral("afloramento.png"), a);
        filhosDoAfloramento(a);
        ocorrencia(a);
        clica(a->cmdSair);
    }
    if (frmAfloramento *a = abreAfloramento(principal, QStringLiteral("AR-0006"))) {
        rochas(a, QStringLiteral("Granito"), false);
        // An outcrop without a resource: its "Ocorrência mineral" starts one.
        m_passeio.comNova([&] { clica(a->cmdRecMin); }, [&](Form *r) {
            foto(QStringLiteral("revisao/recurso-novo.png"), r);
            fecha(r);
        });
        clica(a->cmdSair);
    }
    if (frmAfloramento *a = abreAfloramento(principal, QStringLiteral("AR-0005"))) {
        complementosDasRochas(a, QStringLiteral("AR-0005"));
        clica(a->cmdSair);
    }
    if (frmAfloramento *a = abreAfloramento(principal, QStringLiteral("JS-0002"))) {
        complementosDasRochas(a, QStringLiteral("JS-0002"));
        rochas(a, QStringLiteral("Gnaisse"), true);
        clica(a->cmdSair);
    }
    // When modoPesquisa() is 1, the same clear and cmdLocalizarTudo as after the first search are
    // repeated before the export.
    if (principal->isVisible() && principal->modoPesquisa() == 1) {
        principal->txtPesqAflo->clear();
        clica(principal->cmdLocalizarTudo);
    }
    exportacao(principal);
}

// "&Afloramento": the geologist dialog over a new outcrop.
void Roteiro::afloramentoNovo(frmMain *principal)
{
    // The geologist is chosen by its full text in the combo, pictured and confirmed; if OK leaves
    // the dialog loaded, cmdCancel_Click closes it so the road does not stall on it.
    m_passeio.comJanela<frmGeologo>([&] { clica(principal->cmdCadastrarAfloramento); }, [&](frmGeologo *g) {
        escolhe(g->cbGeologo, QStringLiteral("Ana Ribeiro (AR)  -  Superintendência Regional de Belo Horizonte"));
        foto(QStringLiteral("geologo.png"), g);
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    });
    // The new outcrop window is looked up after the dialog; when it is missing or hidden, the step
    // ends without its picture.
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    if (!a || !a->isVisible())
        return;
    foto(QStringLiteral("afloramento-novo.png"), a);
    clica(a->cmdCancel); // a new outcrop given up: back to the main window
    // If Cancel leaves the window loaded, Sair closes it.
    if (Forms::isLoaded<frmAfloramento>())
        clica(a->cmdSair);
}

// A stored outcrop by a double click on its row of the main list, its
// geologist confirmed as the dialog comes.
frmAfloramento *Roteiro::abreAfloramento(frmMain *principal, const QString &campo)
{
    if (!principal->isVisible())
        return nullptr;
    // linhaCom looks for campo in column 1 of the main list and gives a row of 0 or less when it
    // is absent.
    int linha = linhaCom(principal->MSF_Afloramento, 1, campo);
    if (linha <= 0) {
        // Another sheet's outcrop: found by the search of the field number.
        principal->txtPesqAflo->setText(campo);
        clica(principal->cmdPesquisar);
        linha = linhaCom(principal->MSF_Afloramento, 1, campo);
    }
    // Still absent after the search: no outcrop, and null is returned.
    if (linha <= 0)
        return nullptr;
    // The double click brings the geologist dialog first; it is confirmed, or cancelled if it
    // stays, before the outcrop window is looked for.
    m_passeio.comJanela<frmGeologo>([&] { duploClique(principal->MSF_Afloramento, linha); }, [](frmGeologo *g) {
        clica(g->cmdOK);
        if (Forms::isLoaded<frmGeologo>())
            g->cmdCancel_Click();
    });
    frmAfloramento *a = Forms::loaded<frmAfloramento>();
    // Only a visible outcrop is returned, so the callers' steps run only on a window on screen.
    return a && a->isVisible() ? a : nullptr;
}

// Contacts, structures and illustrations: each list with a new row's record.
void Roteiro::filhosDoAfloramento(frmAfloramento *a)
{
    // The contact list gives both its manual picture and its kRevisao pictures, then the manual
    // picture of a new contact, which is cancelled and, if Cancel leaves it, closed with Sair.
    m_passeio.comJanela<frmContato>([&] { clica(a->cmdContato); }, [&](frmContato *l) {
        foto(QStringLiteral("contatos.png"), l);
        revisaLista(l, QStringLiteral("AR-0001"));
        m_passeio.comJanela<frmIncluir_Contato>([&] { clica(l->cmdIncluir); }, [&](frmIncluir_Contato *r) {
            foto(QStringLiteral("contato.png"), r);
            clica(r->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Contato>())
                clica(r->cmdSair);
        });
        // Sair is clicked only while the list is still loaded, so a window that has already closed
        // is not clicked.
        if (Forms::isLoaded<frmContato>())
            clica(l->cmdSair);
    });
    // Structures and illustrations follow the same pattern, but their manual pictures are of the
    // new record only.
    m_passeio.comJanela<frmEstruturas>([&] { clica(a->cmdEstrutural); }, [&](frmEstruturas *l) {
        revisaLista(l, QStringLiteral("AR-0001"));
        m_passeio.comJanela<frmIncluir_Estruturas>([&] { clica(l->cmdIncluir); }, [&](frmIncluir_Estruturas *r) {
            foto(QStringLiteral("estruturas.png"), r);
            clica(r->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Estruturas>())
                clica(r->cmdSair);
        });
        if (Forms::isLoaded<frmEstruturas>())
            clica(l->cmdSair);
    });
    m_passeio.comJanela<frmIlustracoes>([&] { clica(a->cmdIlustracoes); }, [&](frmIlustracoes *l) {
        revisaLista(l, QStringLiteral("AR-0001"));
        m_passeio.comJanela<frmIncluir_Ilustracao>([&] { clica(l->cmdIncluir); }, [&](frmIncluir_Ilustracao *r) {
            // A photo of the program's fotos/ chosen, as the user does before saving.
            if (r->cbIlustracao->count() > 1)
                r->cbIlustracao->setCurrentIndex(1);
            // Index 0 of the drive list is chosen; setCurrentIndex alone does not emit activated,
            // so it is emitted by hand for the browser to react as to a user's pick.
            r->navegador->DriveList->setCurrentIndex(0);
            emit r->navegador->DriveList->activated(0); // the user's pick of the place
            // The first file is selected only when the chosen place listed any.
            if (r->navegador->FileList->count() > 0)
                r->navegador->FileList->setCurrentRow(0);
            r->txtLegenda->setPlainText(QStringLiteral("Afloramento visto do mirante."));
            foto(QStringLiteral("ilustracao.png"), r);
            clica(r->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Ilustracao>())
                clica(r->cmdSair);
        });
        if (Forms::isLoaded<frmIlustracoes>())
            clica(l->cmdSair);
    });
}

// "&Ocorrência mineral": the resource, its substances and the iron ore's complements.
void Roteiro::ocorrencia(frmAfloramento *a)
{
    // After the resource's picture, the windows behind cmdGeom, cmdGanga and cmdMetal are opened
    // in turn; each one that is a ListWindow goes through revisaLista under AR-0001, and each is
    // closed.
    m_passeio.comJanela<frmIncluir_Recursos>([&] { clica(a->cmdRecMin); }, [&](frmIncluir_Recursos *r) {
        foto(QStringLiteral("recurso.png"), r);
        for (QPushButton *b : {r->cmdGeom, r->cmdGanga, r->cmdMetal})
            m_passeio.comNova([&] { clica(b); }, [&](Form *f) {
                if (auto *l = qobject_cast<ListWindow *>(f))
                    revisaLista(l, QStringLiteral("AR-0001"));
                fecha(f);
            });
        m_passeio.comJanela<frmSubstancia>([&] { clica(r->cmdSubst); }, [&](frmSubstancia *l) {
            foto(QStringLiteral("substancias.png"), l);
            revisaLista(l, QStringLiteral("AR-0001"));
            // The substance is found by name in column 2; without a "Minério de ferro" row, its
            // record and hub pictures are skipped.
            const int linha = linhaCom(l->grid, 2, QStringLiteral("Minério de ferro"));
            if (linha > 0) {
                m_passeio.comJanela<frmIncluir_Substancia>([&] { duploClique(l->grid, linha); }, [&](frmIncluir_Substancia *s) {
                    foto(QStringLiteral("substancia.png"), s);
                    m_passeio.comJanela<frmSubs_Complementos>([&] { clica(s->cmdComplementos); }, [&](frmSubs_Complementos *h) {
                        foto(QStringLiteral("complementos-substancia.png"), h);
                        // The hub's manual picture comes first, then its kRevisao pictures under
                        // the prefix minerio-de-ferro.
                        revisaHub(h, QStringLiteral("minerio-de-ferro"));
                        clica(h->cmdSair);
                    });
                    if (Forms::isLoaded<frmIncluir_Substancia>())
                        clica(s->cmdSair);
                });
            }
            if (Forms::isLoaded<frmSubstancia>())
                clica(l->cmdSair);
        });
        if (Forms::isLoaded<frmIncluir_Recursos>())
            clica(r->cmdSair);
    });
}

// "&Rochas", the rock by a double click; for the granite its complements
// and sample, for the gneiss its petrography.
void Roteiro::rochas(frmAfloramento *a, const QString &tipo, bool petro)
{
    // The rock list's manual picture is taken on the granite pass only; the gneiss pass goes
    // straight to its petrography.
    m_passeio.comJanela<frmRochas>([&] { clica(a->cmdRochas); }, [&](frmRochas *l) {
        if (!petro)
            foto(QStringLiteral("rochas.png"), l);
        // The rock is found by type in column 2; when none is found, only the list is closed.
        const int linha = linhaCom(l->grid, 2, tipo);
        if (linha > 0) {
            m_passeio.comJanela<frmIncluir_Rochas>([&] { duploClique(l->grid, linha); }, [&](frmIncluir_Rochas *r) {
                if (petro) {
                    petrografia(r);
                } else {
                    foto(QStringLiteral("rocha.png"), r);
                    m_passeio.comJanela<frmRochas_Complementos>([&] { clica(r->cmdComplementos); }, [&](frmRochas_Complementos *h) {
                        foto(QStringLiteral("complementos-rocha.png"), h);
                        revisaHub(h, QStringLiteral("granito"));
                        // After revisaHub, the first row of the Amostras panel gives the manual
                        // picture amostra.png.
                        HubWindow::Painel &p = h->painel(frmRochas_Complementos::Amostras);
                        if (p.grid->rows() > 1) {
                            m_passeio.comJanela<frmRochas_AmostrasColetadas>([&] { duploClique(p.grid, 1); },
                                                                   [&](frmRochas_AmostrasColetadas *s) {
                                foto(QStringLiteral("amostra.png"), s);
                                clica(s->cmdSair);
                            });
                        }
                        clica(h->cmdSair);
                    });
                }
                if (Forms::isLoaded<frmIncluir_Rochas>())
                    clica(r->cmdSair);
            });
        }
        if (Forms::isLoaded<frmRochas>())
            clica(l->cmdSair);
    });
}

// Each rock's complements, for review.
void Roteiro::complementosDasRochas(frmAfloramento *a, const QString &prefixo)
{
    // Every stored rock, from row 1 to the last, opens its complements hub in turn.
    m_passeio.comJanela<frmRochas>([&] { clica(a->cmdRochas); }, [&](frmRochas *l) {
        for (int linha = 1; linha < l->grid->rows(); ++linha) {
            m_passeio.comJanela<frmIncluir_Rochas>([&] { duploClique(l->grid, linha); }, [&](frmIncluir_Rochas *r) {
                m_passeio.comJanela<frmRochas_Complementos>([&] { clica(r->cmdComplementos); }, [&](frmRochas_Complementos *h) {
                    // The prefix counts list rows, not rock ids: AR-0005's second row gives
                    // "revisao/AR-0005-rocha2-frmRochas_Complementos.png".
                    revisaHub(h, prefixo + QStringLiteral("-rocha%1").arg(linha));
                    clica(h->cmdSair);
                });
                if (Forms::isLoaded<frmIncluir_Rochas>())
                    clica(r->cmdSair);
            });
        }
        if (Forms::isLoaded<frmRochas>())
            clica(l->cmdSair);
    });
}

// The gneiss's described sample: register, mesoscopy, thin section beside
// the register, its microscopy hub, the photomicrograph and the plagioclase
// with its characteristics.
void Roteiro::petrografia(frmIncluir_Rochas *rocha)
{
    m_passeio.comJanela<frmIncluir_Petro>([&] { clica(rocha->cmdPetro); }, [&](frmIncluir_Petro *registro) {
        // The register is saved only when escolhe finds the sample's text; the picture is taken
        // either way.
        if (escolhe(registro->cbAmColetada, QStringLiteral("JS-0002-A (Gnaisse)")))
            clica(registro->cmdSalvar);
        foto(QStringLiteral("registro-petrografico.png"), registro);
        // Mesoscopy is pictured and cancelled, and closed with Sair if Cancel leaves it loaded.
        m_passeio.comJanela<frmIncluir_Meso>([&] { clica(registro->cmdMesoscopia); }, [&](frmIncluir_Meso *meso) {
            foto(QStringLiteral("mesoscopia.png"), meso);
            clica(meso->cmdCancel);
            if (Forms::isLoaded<frmIncluir_Meso>())
                clica(meso->cmdSair);
        });
        m_passeio.comJanela<frmClasPetro>([&] { clica(registro->cmdClasPetro); }, [&](frmClasPetro *lamina) {
            foto(QStringLiteral("lamina.png"), lamina);
            m_passeio.comJanela<frmMicro_Complementos>([&] { clica(lamina->cmdMicroscopia); }, [&](frmMicro_Complementos *h) {
                foto(QStringLiteral("microscopia.png"), h);
                revisaHub(h, QStringLiteral("JS-0002-A"));
                // Three panels each get a new row stored with their named combos at their last
                // entries, then the window behind the named button: Deformacao through
                // cmdMinEstrut, Sedimento and FragMatriz both through cmdNatCim.
                detalheDeNovo(h, frmMicro_Complementos::Deformacao, {QStringLiteral("cbTEstDeform"), QStringLiteral("cbTMov")},
                              QStringLiteral("cmdMinEstrut"), QStringLiteral("JS-0002-A-deformacao"));
                detalheDeNovo(h, frmMicro_Complementos::Sedimento,
                              {QStringLiteral("cbSelecionamento"), QStringLiteral("cbArredondamento"),
                               QStringLiteral("cbEsfericidade")},
                              QStringLiteral("cmdNatCim"), QStringLiteral("JS-0002-A-sedimentar"));
                detalheDeNovo(h, frmMicro_Complementos::FragMatriz, {QStringLiteral("cbFragNatMatriz")},
                              QStringLiteral("cmdNatCim"), QStringLiteral("JS-0002-A-matriz"));
                // When Ilustracoes has a row, its first photomicrograph gives fotomicrografia.png.
                HubWindow::Painel &pi = h->painel(frmMicro_Complementos::Ilustracoes);
                if (pi.grid->rows() > 1) {
                    m_passeio.comJanela<frmMicro_Ilustracao>([&] { duploClique(pi.grid, 1); }, [&](frmMicro_Ilustracao *e) {
                        foto(QStringLiteral("fotomicrografia.png"), e);
                        clica(e->cmdSair);
                    });
                }
                HubWindow::Painel &pm = h->painel(frmMicro_Complementos::Minerais);
                // Plagioclásio is looked for in column 2 of Minerais; its record and its
                // characteristics hub give the manual pictures and the kRevisao pictures under
                // plagioclasio.
                const int linha = linhaCom(pm.grid, 2, QStringLiteral("Plagioclásio"));
                if (linha > 0) {
                    m_passeio.comJanela<frmMicro_Minerais>([&] { duploClique(pm.grid, linha); }, [&](frmMicro_Minerais *m) {
                        foto(QStringLiteral("mineral-lamina.png"), m);
                        m_passeio.comJanela<frmMineral_Complementos>([&] { clica(m->cmdCaracteristica); },
                                                           [&](frmMineral_Complementos *hm) {
                            foto(QStringLiteral("caracteristicas-mineral.png"), hm);
                            revisaHub(hm, QStringLiteral("plagioclasio"));
                            clica(hm->cmdSair);
                        });
                        clica(m->cmdSair);
                    });
                }
                clica(h->cmdSair);
            });
            if (Forms::isLoaded<frmClasPetro>())
                clica(lamina->cmdSair);
        });
        if (Forms::isLoaded<frmIncluir_Petro>())
            clica(registro->cmdSair);
    });
}

// "&Exportar" (a warning about the regional settings may come first).
void Roteiro::exportacao(frmMain *principal)
{
    // A main window no longer visible skips the export.
    if (!principal->isVisible())
        return;
    // Any box before the window is answered by CaixasRespondidas; the export window itself is
    // closed with close(), not through a button.
    m_passeio.comJanela<frmExporta>([&] { clica(principal->cmdExporta); }, [&](frmExporta *e) {
        foto(QStringLiteral("exportar.png"), e);
        e->close();
    });
}

} // namespace

// Read-only access to the two lists, which name every picture the road should produce.
const QList<Captura> &capturasDoRoteiro() { return kCapturas; }
const QList<Captura> &capturasDeRevisao() { return kRevisao; }

ResultadoRoteiro percorreRoteiro(const std::function<void(const QString &arquivo, QWidget *janela)> &foto,
                                 const std::function<void(QWidget *registro)> &visita)
{
    ResultadoRoteiro r;
    // Lives until percorreRoteiro returns, so every box of the walk is answered and its text lands
    // in r.caixas; the previous sink comes back at the end.
    CaixasRespondidas caixas(&r.caixas);
    // The windows of every record kind the road opens are registered before the walk starts.
    registraJanelasAfloramento();
    registraJanelasRocha();
    registraJanelasPetrografia();
    registraJanelasMicroscopia();
    registraJanelasMineral();
    registraJanelasOcorrencia();
    registraJanelasSubstancia();
    registraJanelasExportacao();
    Roteiro roteiro(
        [&](const QString &arquivo, QWidget *janela) {
            // Only the window the manual names counts as its picture.
            for (const Captura &c : kCapturas + kRevisao)
                if (c.arquivo == arquivo && janela->objectName() != c.janela) {
                    r.falhas << QStringLiteral("%1: a janela na tela é %2, não %3")
                                    .arg(arquivo, janela->objectName(), c.janela);
                    return;
                }
            foto(arquivo, janela);
            // Only pictures actually taken enter tiradas, which the final check reads.
            r.tiradas << arquivo;
        },
        &r, visita);
    roteiro.percorre();
    // Every listed file not taken becomes a failure, so a refused picture is reported twice: once
    // for the wrong window and once as not opened.
    for (const Captura &c : kCapturas + kRevisao)
        if (!r.tiradas.contains(c.arquivo))
            r.falhas << QStringLiteral("%1: a janela %2 não abriu").arg(c.arquivo, c.janela);
    // All forms are discarded and the pending deleteLater requests are delivered at once, so the
    // windows are destroyed before the result is returned.
    Forms::descartaTodas();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return r;
}
