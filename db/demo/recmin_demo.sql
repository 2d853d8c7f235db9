-- Demo rows of the mineral-occurrence database (never shipped). The resource
-- belongs to outcrop 1 of brelvo_demo.sql, AR-0001 at Serra do Curral, in
-- DEMO's sheet 206232130: an open-pit iron mine in itabirite, active, of the
-- Quadrilátero Ferrífero. Its coordinates are the outcrop's as the outcrop
-- window shows them (no sign, decimal comma).
INSERT INTO RM_RECURSOSMINERAIS (COD_REC_MIN, COD_AFLO, COD_STATUS_GRAUIMPO, COD_STATUS_ECON, COD_PROV_RMINERAIS,
    COD_SIT_MINA, COD_MINA_INATIVA, COD_SIT_GARIMPO, COD_GARIMPO_INATIVO, POSICAO_N_H, POSICAO_E_H, COD_LOC_MINA,
    COD_FOLHA) VALUES
    (1, 1, 1, 1, 1, 1, NULL, NULL, NULL, '20,1234', '43,9123', 1, '206232130');

-- Its substances: the main one written with the resource (importance 1, the
-- age of the banded iron formation by Pb-Pb), and manganese as the second.
INSERT INTO RM_RECMIN_SUBSTMIN (COD_RECMIN_SUBSTMIN, COD_REC_MIN, COD_SUBSTMIN, COD_TP_GENETICO, COD_TPIMPO,
    IDA_MINERALIZACAO, COD_METODO_GEOCRON) VALUES
    (1, 1, 3, 1, 1, 2420, 7),
    (2, 1, 4, 2, 2, NULL, NULL);

-- Its ore body (a lens of itabirite, measures in metres and degrees), the
-- gangue minerals and the metallogeny: banded iron formation, chemical
-- sedimentary process, banded mineralization.
INSERT INTO RM_GEOMETRIA (COD_REC_MIN, NM_CORPO, COMPRIMENTO, AREA, PROFUNDIDADE, CAPEAMENTO, AZ_CAIMENTO,
    ANG_CAIMENTO, REL_ESTMIN, ESPESSURA) VALUES
    (1, 'Corpo Serra do Curral', 2500, 375000, 350, 12.5, 165, 35, 'Concordante com o bandamento', 150);
INSERT INTO RM_GANGA (COD_REC_MIN, COD_MINERAL_MINERIO) VALUES (1, 6), (1, 13);
INSERT INTO RM_METALOGENIA (COD_REC_MIN, COD_TIPOLOGIA, COD_CLASSIFICACAO, COD_MOD_DEPOSITO, COD_PROCESSO,
    COD_TP_MINERALIZACAO) VALUES
    (1, 18, 17, NULL, 7, 20);
