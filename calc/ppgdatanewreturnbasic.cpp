#include "ppgdatanewreturnbasic.h"

PPgDataNewReturnBasic::PPgDataNewReturnBasic() = default;
