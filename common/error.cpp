#include "common/error.h"

#include <new>

namespace kes {

Error::Error(long number, std::string description, std::string source)
    : std::runtime_error(description), Number(number), Description(std::move(description)), Source(std::move(source)) {}

Error ErrorActual(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const Interrupcion&) {
    throw;
  } catch (const Error& x) {
    return x;
  } catch (const std::bad_alloc&) {
    return Error(err::OutOfMemory, "Memoria insuficiente");
  } catch (const std::exception& x) {
    return Error(err::InvalidProcedureCall, x.what());
  } catch (...) {
    return Error(err::InvalidProcedureCall, "Error desconocido");
  }
}

}  // namespace kes
