// The seven editor typefaces and Martian Mono for the interface text, stored with the
// program: esbuild copies each font file into the build, so nothing loads from a network.
import "@fontsource-variable/fira-code/index.css";
import "@fontsource-variable/martian-mono/index.css";
import "@fontsource-variable/geist-mono/index.css";
import "@fontsource-variable/jetbrains-mono/index.css";
import "@fontsource-variable/source-code-pro/index.css";
import "@fontsource-variable/roboto-mono/index.css";
import "@fontsource-variable/geist/index.css";
