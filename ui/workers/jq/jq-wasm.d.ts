// The Emscripten module factory inside jq-wasm, which the jq worker drives directly.
declare module "jq-wasm/dist/build/jq.js" {
  const createJqModule: (options?: object) => Promise<unknown>;
  export default createJqModule;
}
