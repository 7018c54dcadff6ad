-- Who works in the shop: operators and salesmen.
create table staff (
    code varchar(8) not null primary key,
    name varchar(18) not null
);

create table payment_methods (
    position int not null primary key,
    namez varchar(30) not null,
    unique (namez)
);

-- The windows know two of these by name: 现金 is the default, and 会员卡消费 charges a member card.
insert into payment_methods (position, namez)
values (1, '现金'), (2, '银行卡'), (3, '微信'), (4, '支付宝'), (5, '转账'), (6, '会员卡消费');

-- Repair trades.
create table BA_qxqp_repair_gongyi_info (
    mc varchar(50) not null primary key
);
