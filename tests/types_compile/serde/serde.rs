// Stands in for serde's derives so generated structs compile without the crate: the derives
// add nothing, and refuse a #[serde(...)] attribute that is not rename = "key", the one form
// the generator writes.
extern crate proc_macro;
use proc_macro::{Delimiter, TokenStream, TokenTree};

#[proc_macro_derive(Serialize, attributes(serde))]
pub fn serialize(item: TokenStream) -> TokenStream {
    check_attributes(item);
    TokenStream::new()
}

#[proc_macro_derive(Deserialize, attributes(serde))]
pub fn deserialize(item: TokenStream) -> TokenStream {
    check_attributes(item);
    TokenStream::new()
}

fn check_attributes(stream: TokenStream) {
    let tokens: Vec<TokenTree> = stream.into_iter().collect();
    for (i, token) in tokens.iter().enumerate() {
        if let TokenTree::Group(group) = token {
            let after_hash = i > 0 && matches!(&tokens[i - 1], TokenTree::Punct(p) if p.as_char() == '#');
            if after_hash && group.delimiter() == Delimiter::Bracket {
                check_attribute(group.stream());
            } else {
                check_attributes(group.stream());
            }
        }
    }
}

fn check_attribute(stream: TokenStream) {
    let tokens: Vec<TokenTree> = stream.into_iter().collect();
    if let [TokenTree::Ident(name), TokenTree::Group(arguments)] = tokens.as_slice() {
        if name.to_string() != "serde" {
            return;
        }
        let arguments: Vec<TokenTree> = arguments.stream().into_iter().collect();
        let rename = matches!(arguments.as_slice(),
            [TokenTree::Ident(key), TokenTree::Punct(equals), TokenTree::Literal(value)]
                if key.to_string() == "rename" && equals.as_char() == '=' && value.to_string().starts_with('"'));
        if !rename {
            panic!("not a serde rename: #[serde({})]", arguments.iter().map(|t| t.to_string()).collect::<Vec<_>>().join(" "));
        }
    }
}
