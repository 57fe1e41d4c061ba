// placeholder until the presentation model lands
namespace lx::slidehost {}
