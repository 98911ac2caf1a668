// The meld validator as the table reaches it: through the session, on the
// session's own selection. The rules live in validatoregiocata; the session
// only hands it the selection, which the validator enlarges and marks in
// place as the table expects.
#include "Controller/gioco.h"
#include "Controller/validatoregiocata.h"

risultatoAttacco gioco::verificaGiocataOK(sprCombSeq& sprAttacco, bool ripresajolly) {
    return validatoregiocata(cartegiocata).verificaGiocataOK(sprAttacco, ripresajolly);
}

risultatoAttacco gioco::verificaGiocataOKAVV(sprCombSeq& sprAttacco, bool ripresajolly) {
    return validatoregiocata(cartegiocata).verificaGiocataOKAVV(sprAttacco, ripresajolly);
}

risultatoAttacco gioco::_verificaGiocataVergine(const risultatoAttacco* currentRisultatoAttacco,
                                                bool ripresaJolly) {
    return validatoregiocata(cartegiocata)
        ._verificaGiocataVergine(currentRisultatoAttacco, ripresaJolly);
}

QString gioco::_getSemeFromsemeOrdineNumerico(int semeOrdineNumerico) {
    return validatoregiocata::_getSemeFromsemeOrdineNumerico(semeOrdineNumerico);
}

int gioco::_getNumeroOrdineFromSeme(const QString& seme) {
    return validatoregiocata::_getNumeroOrdineFromSeme(seme);
}
