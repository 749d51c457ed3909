#pragma once
// ModMediosDePago, the payment-grid module of the totals dialog: the card voucher data of a
// card payment line. Each group of the module has its own header.
#include <string>

namespace kes::totales::ModMediosDePago {

// Shows the card-data dialog with the seven texts and gives them back as it leaves them:
// Aceptar, the five data texts as typed and trimmed; Cancelar, those five empty; the close
// box, all seven as passed. The code and the description are never changed. A failure goes
// to the data-access error dialog (4 repeats the step, 5 goes on, any other leaves with the
// texts as far as they were read back), with the card texts masked.
void PideDatosTarjetaCredito(std::string& pCodigoCta, std::string& pDescripcionCta, std::string& SocioNro,
                             std::string& CuponNro, std::string& Cuotas, std::string& Autorizacion,
                             std::string& Observaciones);

}  // namespace kes::totales::ModMediosDePago
