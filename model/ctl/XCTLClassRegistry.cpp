#include "model/ctl/XCTLClassRegistry.h"
#include "model/core/XObjectFactory.h"
#include "model/ctl/schematic/XControlSchematicContainer.h"
#include "model/ctl/blocks/bridge/XCTLBinaryIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLLogicIOModuleComponent.h"
#include "model/ctl/blocks/bridge/XCTLNumericIOModuleComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBBUFFERCComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBCOMB__CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBCONST_CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBDELAY_CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBEXTRA_CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBEXVAR_CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBIF____CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBINSEL_CComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBOUTSELCComponent.h"
#include "model/ctl/blocks/bytestream/XCTLBQUEUE_CComponent.h"
#include "model/ctl/blocks/conversion/XCTLBSTON__CComponent.h"
#include "model/ctl/blocks/conversion/XCTLBTOL___CComponent.h"
#include "model/ctl/blocks/conversion/XCTLBTON___CComponent.h"
#include "model/ctl/blocks/conversion/XCTLLTOB___CComponent.h"
#include "model/ctl/blocks/conversion/XCTLLTON___CComponent.h"
#include "model/ctl/blocks/conversion/XCTLNTOBS__CComponent.h"
#include "model/ctl/blocks/conversion/XCTLNTOB___CComponent.h"
#include "model/ctl/blocks/conversion/XCTLNTOL___CComponent.h"
#include "model/ctl/blocks/feedback/XCTLBFB____CComponent.h"
#include "model/ctl/blocks/feedback/XCTLLFB____CComponent.h"
#include "model/ctl/blocks/feedback/XCTLNFB____CComponent.h"
#include "model/ctl/blocks/logic/XCTLAND____CComponent.h"
#include "model/ctl/blocks/logic/XCTLLDELAY_CComponent.h"
#include "model/ctl/blocks/logic/XCTLLFLICK_CComponent.h"
#include "model/ctl/blocks/logic/XCTLLFLIPF_CComponent.h"
#include "model/ctl/blocks/logic/XCTLLTIMER_CComponent.h"
#include "model/ctl/blocks/logic/XCTLLTRIG__CComponent.h"
#include "model/ctl/blocks/logic/XCTLNOT____CComponent.h"
#include "model/ctl/blocks/logic/XCTLOR_____CComponent.h"
#include "model/ctl/blocks/logic/XCTLXOR____CComponent.h"
#include "model/ctl/blocks/lua/XCTLULUA___CComponent.h"
#include "model/ctl/blocks/network/XCTLBTCPIN_CComponent.h"
#include "model/ctl/blocks/network/XCTLBTCPOUTCComponent.h"
#include "model/ctl/blocks/network/XCTLBUDPIN_CComponent.h"
#include "model/ctl/blocks/network/XCTLBUDPIO_CComponent.h"
#include "model/ctl/blocks/network/XCTLBUDPOUTCComponent.h"
#include "model/ctl/blocks/numeric/XCTLNADD___CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNBUFFERCComponent.h"
#include "model/ctl/blocks/numeric/XCTLNCONST_CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNDELAY_CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNDIV___CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNIF____CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNINC___CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNINSEL_CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNMULT__CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNOUTSELCComponent.h"
#include "model/ctl/blocks/numeric/XCTLNQUEUE_CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNRCONV_CComponent.h"
#include "model/ctl/blocks/numeric/XCTLNSUB___CComponent.h"
#include "model/ctl/blocks/store/XCTLBSTORE_CComponent.h"
#include "model/ctl/blocks/store/XCTLLSTORE_CComponent.h"
#include "model/ctl/blocks/store/XCTLNSTORE_CComponent.h"
#include "model/ctl/blocks/ui/XCTLUIBTN__CComponent.h"
#include "model/ctl/blocks/ui/XCTLUIMBTN_CComponent.h"
#include "model/ctl/blocks/ui/XCTLUIRBTN_CComponent.h"
#include "model/ctl/blocks/ui/XCTLUISLID_CComponent.h"

namespace
{
    template <typename ClassType>
    XBaseObject* xconstruct (const void*)
    {
        return new ClassType();
    }
}

void XregisterControlLogicClasses()
{
    XObjectFactory::XregisterClass ("XControlSchematicContainer", xconstruct<XControlSchematicContainer>);

    // Blocks, under the class names of the object-type table (definitions 800000 to 800800).
    XObjectFactory::XregisterClass ("XCTLBinaryIOModuleComponent", xconstruct<XCTLBinaryIOModuleComponent>);
    XObjectFactory::XregisterClass ("XCTLLogicIOModuleComponent", xconstruct<XCTLLogicIOModuleComponent>);
    XObjectFactory::XregisterClass ("XCTLNumericIOModuleComponent", xconstruct<XCTLNumericIOModuleComponent>);
    XObjectFactory::XregisterClass ("XCTLBBUFFERCComponent", xconstruct<XCTLBBUFFERCComponent>);
    XObjectFactory::XregisterClass ("XCTLBCOMB__CComponent", xconstruct<XCTLBCOMB__CComponent>);
    XObjectFactory::XregisterClass ("XCTLBCONST_CComponent", xconstruct<XCTLBCONST_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBDELAY_CComponent", xconstruct<XCTLBDELAY_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBEXTRA_CComponent", xconstruct<XCTLBEXTRA_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBEXVAR_CComponent", xconstruct<XCTLBEXVAR_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBIF____CComponent", xconstruct<XCTLBIF____CComponent>);
    XObjectFactory::XregisterClass ("XCTLBINSEL_CComponent", xconstruct<XCTLBINSEL_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBOUTSELCComponent", xconstruct<XCTLBOUTSELCComponent>);
    XObjectFactory::XregisterClass ("XCTLBQUEUE_CComponent", xconstruct<XCTLBQUEUE_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBSTON__CComponent", xconstruct<XCTLBSTON__CComponent>);
    XObjectFactory::XregisterClass ("XCTLBTOL___CComponent", xconstruct<XCTLBTOL___CComponent>);
    XObjectFactory::XregisterClass ("XCTLBTON___CComponent", xconstruct<XCTLBTON___CComponent>);
    XObjectFactory::XregisterClass ("XCTLLTOB___CComponent", xconstruct<XCTLLTOB___CComponent>);
    XObjectFactory::XregisterClass ("XCTLLTON___CComponent", xconstruct<XCTLLTON___CComponent>);
    XObjectFactory::XregisterClass ("XCTLNTOBS__CComponent", xconstruct<XCTLNTOBS__CComponent>);
    XObjectFactory::XregisterClass ("XCTLNTOB___CComponent", xconstruct<XCTLNTOB___CComponent>);
    XObjectFactory::XregisterClass ("XCTLNTOL___CComponent", xconstruct<XCTLNTOL___CComponent>);
    XObjectFactory::XregisterClass ("XCTLBFB____CComponent", xconstruct<XCTLBFB____CComponent>);
    XObjectFactory::XregisterClass ("XCTLLFB____CComponent", xconstruct<XCTLLFB____CComponent>);
    XObjectFactory::XregisterClass ("XCTLNFB____CComponent", xconstruct<XCTLNFB____CComponent>);
    XObjectFactory::XregisterClass ("XCTLAND____CComponent", xconstruct<XCTLAND____CComponent>);
    XObjectFactory::XregisterClass ("XCTLLDELAY_CComponent", xconstruct<XCTLLDELAY_CComponent>);
    XObjectFactory::XregisterClass ("XCTLLFLICK_CComponent", xconstruct<XCTLLFLICK_CComponent>);
    XObjectFactory::XregisterClass ("XCTLLFLIPF_CComponent", xconstruct<XCTLLFLIPF_CComponent>);
    XObjectFactory::XregisterClass ("XCTLLTIMER_CComponent", xconstruct<XCTLLTIMER_CComponent>);
    XObjectFactory::XregisterClass ("XCTLLTRIG__CComponent", xconstruct<XCTLLTRIG__CComponent>);
    XObjectFactory::XregisterClass ("XCTLNOT____CComponent", xconstruct<XCTLNOT____CComponent>);
    XObjectFactory::XregisterClass ("XCTLOR_____CComponent", xconstruct<XCTLOR_____CComponent>);
    XObjectFactory::XregisterClass ("XCTLXOR____CComponent", xconstruct<XCTLXOR____CComponent>);
    XObjectFactory::XregisterClass ("XCTLULUA___CComponent", xconstruct<XCTLULUA___CComponent>);
    XObjectFactory::XregisterClass ("XCTLBTCPIN_CComponent", xconstruct<XCTLBTCPIN_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBTCPOUTCComponent", xconstruct<XCTLBTCPOUTCComponent>);
    XObjectFactory::XregisterClass ("XCTLBUDPIN_CComponent", xconstruct<XCTLBUDPIN_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBUDPIO_CComponent", xconstruct<XCTLBUDPIO_CComponent>);
    XObjectFactory::XregisterClass ("XCTLBUDPOUTCComponent", xconstruct<XCTLBUDPOUTCComponent>);
    XObjectFactory::XregisterClass ("XCTLNADD___CComponent", xconstruct<XCTLNADD___CComponent>);
    XObjectFactory::XregisterClass ("XCTLNBUFFERCComponent", xconstruct<XCTLNBUFFERCComponent>);
    XObjectFactory::XregisterClass ("XCTLNCONST_CComponent", xconstruct<XCTLNCONST_CComponent>);
    XObjectFactory::XregisterClass ("XCTLNDELAY_CComponent", xconstruct<XCTLNDELAY_CComponent>);
    XObjectFactory::XregisterClass ("XCTLNDIV___CComponent", xconstruct<XCTLNDIV___CComponent>);
    XObjectFactory::XregisterClass ("XCTLNIF____CComponent", xconstruct<XCTLNIF____CComponent>);
    XObjectFactory::XregisterClass ("XCTLNINC___CComponent", xconstruct<XCTLNINC___CComponent>);
    XObjectFactory::XregisterClass ("XCTLNINSEL_CComponent", xconstruct<XCTLNINSEL_CComponent>);
    XObjectFactory::XregisterClass ("XCTLNMULT__CComponent", xconstruct<XCTLNMULT__CComponent>);
    XObjectFactory::XregisterClass ("XCTLNOUTSELCComponent", xconstruct<XCTLNOUTSELCComponent>);
    XObjectFactory::XregisterClass ("XCTLNQUEUE_CComponent", xconstruct<XCTLNQUEUE_CComponent>);
    XObjectFactory::XregisterClass ("XCTLNRCONV_CComponent", xconstruct<XCTLNRCONV_CComponent>);
    XObjectFactory::XregisterClass ("XCTLNSUB___CComponent", xconstruct<XCTLNSUB___CComponent>);
    XObjectFactory::XregisterClass ("XCTLBSTORE_CComponent", xconstruct<XCTLBSTORE_CComponent>);
    XObjectFactory::XregisterClass ("XCTLLSTORE_CComponent", xconstruct<XCTLLSTORE_CComponent>);
    XObjectFactory::XregisterClass ("XCTLNSTORE_CComponent", xconstruct<XCTLNSTORE_CComponent>);
    XObjectFactory::XregisterClass ("XCTLUIBTN__CComponent", xconstruct<XCTLUIBTN__CComponent>);
    XObjectFactory::XregisterClass ("XCTLUIMBTN_CComponent", xconstruct<XCTLUIMBTN_CComponent>);
    XObjectFactory::XregisterClass ("XCTLUIRBTN_CComponent", xconstruct<XCTLUIRBTN_CComponent>);
    XObjectFactory::XregisterClass ("XCTLUISLID_CComponent", xconstruct<XCTLUISLID_CComponent>);
}
